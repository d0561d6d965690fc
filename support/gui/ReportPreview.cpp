/*
 * Draws one page or two of a prepared report in a scroll area at a chosen zoom. The zoom calls go
 * through SetMode to Relayout, which turns the mode and the viewport size into PixelsPerMm and
 * sizes the page view by it; the view's paintEvent then draws at that scale. The view keeps no
 * report data of its own: it reads report_, page_ and mode_ from its owner at each paint, so a
 * change to them needs an update() to show.
 */
#include "support/gui/ReportPreview.h"

#include "support/gui/ReportPrint.h"

#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>

namespace {

constexpr int GapPx = 12; // around and between the pages

} // namespace

class TfrPreview::PageView : public QWidget {
public:
    explicit PageView(TfrPreview* owner) : QWidget(owner), owner_(owner) {}

    double PixelsPerMm = 1;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Dark));
        const PreparedReport& r = owner_->report_;
        const int shown = owner_->mode_ == ZoomMode::TwoPages ? 2 : 1;
        const QSizeF page(ReportPageWidthMm * PixelsPerMm, ReportPageHeightMm * PixelsPerMm);
        for (int k = 0; k < shown; ++k) {
            const int index = owner_->page_ + k;
            // With two pages asked for, the last page of the report stands alone on the left.
            if (index >= static_cast<int>(r.Pages.size()))
                break;
            // The second page begins one page width and two gaps from the left edge.
            const QRectF paper(QPointF(GapPx + k * (page.width() + GapPx), GapPx), page);
            PaintReportPage(painter, r.Pages[static_cast<std::size_t>(index)], r.PageLines, paper);
        }
    }

private:
    TfrPreview* owner_;
};

TfrPreview::TfrPreview(QWidget* parent) : QScrollArea(parent), view_(new PageView(this))
{
    setObjectName(QStringLiteral("frPreview"));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setWidget(view_);
    Relayout();
}

void TfrPreview::SetReport(PreparedReport report)
{
    report_ = std::move(report);
    page_ = 0;
    Relayout();
}

// An inch is 25.4 mm, so 96 dots per inch give about 3.78 pixels per millimetre.
double TfrPreview::NaturalPixelsPerMm() const { return logicalDpiX() / 25.4; }

double TfrPreview::ZoomPercent() const { return view_->PixelsPerMm / NaturalPixelsPerMm() * 100; }

void TfrPreview::SetMode(ZoomMode mode, int percent)
{
    mode_ = mode;
    percent_ = percent;
    Relayout();
}

void TfrPreview::Zoom(int percent) { SetMode(ZoomMode::Percent, std::clamp(percent, 1, 1000)); }
void TfrPreview::ZoomWholePage() { SetMode(ZoomMode::WholePage, percent_); }
void TfrPreview::ZoomPageWidth() { SetMode(ZoomMode::PageWidth, percent_); }
void TfrPreview::ZoomTwoPages() { SetMode(ZoomMode::TwoPages, percent_); }

void TfrPreview::ShowPage(int page)
{
    // With no pages the inner max keeps the upper bound at 0 instead of -1, so clamp gets a valid
    // range and page_ stays 0.
    page_ = std::clamp(page, 0, std::max(PageCount() - 1, 0));
    verticalScrollBar()->setValue(0);
    view_->update();
}

void TfrPreview::First() { ShowPage(0); }
void TfrPreview::Prior() { ShowPage(page_ - 1); }
void TfrPreview::Next() { ShowPage(page_ + 1); }
void TfrPreview::Last() { ShowPage(PageCount() - 1); }

void TfrPreview::SaveToFile(const QString& fileName) const { SavePreparedReport(report_, fileName.toStdString()); }

void TfrPreview::LoadFromFile(const QString& fileName) { SetReport(LoadPreparedReport(fileName.toStdString())); }

bool TfrPreview::Print(QPrinter& printer) const { return PrintPreparedReport(report_, printer); }

void TfrPreview::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    Relayout();
}

void TfrPreview::Relayout()
{
    // The fitting modes measure the viewport without the scroll bars they make unnecessary.
    const QSize area = maximumViewportSize();
    const double w = std::max(area.width() - 2 * GapPx, 1), h = std::max(area.height() - 2 * GapPx, 1);
    double ppm = NaturalPixelsPerMm() * percent_ / 100;
    switch (mode_) {
    case ZoomMode::Percent: break;
    case ZoomMode::PageWidth: ppm = w / ReportPageWidthMm; break;
    case ZoomMode::WholePage: ppm = std::min(w / ReportPageWidthMm, h / ReportPageHeightMm); break;
    // Two pages have three gaps; w already leaves out the outer two, so the middle one is taken
    // off here.
    case ZoomMode::TwoPages: ppm = std::min((w - GapPx) / (2 * ReportPageWidthMm), h / ReportPageHeightMm); break;
    }
    // A page taller than the area brings up the vertical scroll bar, which takes width; leaving
    // room for it keeps a horizontal bar from appearing too. With w at 800 and a bar 16 wide, the
    // page gets 784.
    if (mode_ == ZoomMode::PageWidth && ReportPageHeightMm * ppm + 2 * GapPx > area.height())
        ppm = std::max(w - verticalScrollBar()->sizeHint().width(), 1.0) / ReportPageWidthMm;
    view_->PixelsPerMm = ppm;
    const int pages = mode_ == ZoomMode::TwoPages ? 2 : 1;
    view_->resize(static_cast<int>(std::ceil(pages * ReportPageWidthMm * ppm + (pages + 1) * GapPx)),
                  static_cast<int>(std::ceil(ReportPageHeightMm * ppm + 2 * GapPx)));
    view_->update();
}
