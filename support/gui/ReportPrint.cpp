#include "support/gui/ReportPrint.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace {

// Margins of the sheet in millimetres; the left one leaves room for binding.
constexpr double LeftMm = 20, RightMm = 10, TopMm = 12, BottomMm = 12;
// The painter works in tenths of a millimetre, so that whole pixel sizes of the fonts are fine.
constexpr double Tenths = 10;

QFont ReportFont(int pixelSize, bool bold)
{
    // DejaVu Sans holds the Cyrillic letters on every machine the module is built for.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

Qt::Alignment Align(char a)
{
    return a == 'r' ? Qt::AlignRight : a == 'c' ? Qt::AlignHCenter : Qt::AlignLeft;
}

constexpr double TextWidth = (ReportPageWidthMm - LeftMm - RightMm) * Tenths;

double LineUnit(int pageLines) { return (ReportPageHeightMm - TopMm - BottomMm) * Tenths / pageLines; }

// The pixel size of a line's font.
int FontSize(ReportLineStyle style, double unit)
{
    double size = unit * 0.62;
    switch (style) {
    case ReportLineStyle::Title: size = unit * 0.85; break;
    case ReportLineStyle::Heading: size = unit * 0.66; break;
    case ReportLineStyle::Text: break;
    }
    return static_cast<int>(std::nearbyint(size));
}

double CellWidth(const ReportColumn& column) { return TextWidth * column.Width / 100; }

// The font of a cell at the line's size, made smaller when the text is wider than its column, so
// that no text is cut off.
QFont CellFont(const ReportLine& line, std::size_t cell, double unit)
{
    const bool bold = line.Style != ReportLineStyle::Text;
    int size = FontSize(line.Style, unit);
    QFont font = ReportFont(size, bold);
    const QString text = QString::fromStdString(line.Cells[cell]);
    const double width = CellWidth(line.Columns[cell]);
    while (size > 1 && QFontMetricsF(font).horizontalAdvance(text) > width)
        font = ReportFont(--size, bold);
    return font;
}

} // namespace

bool ReportLineFits(const ReportLine& line, int pageLines)
{
    const double unit = LineUnit(pageLines);
    for (std::size_t i = 0; i < line.Cells.size() && i < line.Columns.size(); ++i)
        if (CellFont(line, i, unit).pixelSize() != FontSize(line.Style, unit))
            return false;
    return true;
}

void PaintReportPage(QPainter& painter, const ReportPage& page, int pageLines, const QRectF& paper)
{
    painter.save();
    painter.fillRect(paper, Qt::white);
    painter.translate(paper.topLeft());
    painter.scale(paper.width() / (ReportPageWidthMm * Tenths), paper.height() / (ReportPageHeightMm * Tenths));
    painter.setPen(Qt::black);
    const double unit = LineUnit(pageLines);
    double y = TopMm * Tenths;
    for (const ReportLine& line : page.Lines) {
        const double height = unit * line.Units();
        double x = LeftMm * Tenths;
        for (std::size_t i = 0; i < line.Cells.size() && i < line.Columns.size(); ++i) {
            const double w = CellWidth(line.Columns[i]);
            painter.setFont(CellFont(line, i, unit));
            painter.drawText(QRectF(x, y, w, height), Align(line.Columns[i].Align) | Qt::AlignVCenter | Qt::TextSingleLine,
                             QString::fromStdString(line.Cells[i]));
            x += w;
        }
        y += height;
    }
    painter.restore();
}

std::vector<std::size_t> PrintedPages(std::size_t count, int fromPage, int toPage, bool lastPageFirst, int copies,
                                      bool collate)
{
    const std::size_t from = fromPage > 0 ? static_cast<std::size_t>(fromPage - 1) : 0;
    const std::size_t to = toPage > 0 ? std::min(static_cast<std::size_t>(toPage), count) : count;
    std::vector<std::size_t> range;
    for (std::size_t i = from; i < to; ++i)
        range.push_back(i);
    if (lastPageFirst)
        std::reverse(range.begin(), range.end());
    const auto times = static_cast<std::size_t>(std::max(copies, 1));
    std::vector<std::size_t> pages;
    pages.reserve(range.size() * times);
    if (collate)
        for (std::size_t copy = 0; copy < times; ++copy)
            pages.insert(pages.end(), range.begin(), range.end());
    else
        for (std::size_t page : range)
            pages.insert(pages.end(), times, page);
    return pages;
}

bool PrintPreparedReport(const PreparedReport& report, QPrinter& printer)
{
    // A printer that makes copies itself (and collates them) is sent one; for any other, a PDF
    // file among them, the copies are printed here. The page order is always ours to keep.
    const int copies = printer.supportsMultipleCopies() ? 1 : printer.copyCount();
    const std::vector<std::size_t> pages =
        PrintedPages(report.Pages.size(), printer.fromPage(), printer.toPage(),
                     printer.pageOrder() == QPrinter::LastPageFirst, copies, printer.collateCopies());
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    for (std::size_t k = 0; k < pages.size(); ++k) {
        if (k > 0 && !printer.newPage())
            return false;
        PaintReportPage(painter, report.Pages[pages[k]], report.PageLines, QRectF(QPointF(0, 0), paper.size()));
    }
    return painter.end();
}

void ExportReportToPdf(const PreparedReport& report, const QString& fileName)
{
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(fileName);
        if (PrintPreparedReport(report, printer))
            return;
    }
    QFile::remove(fileName);
    throw ReportError("Не удается записать отчет в файл " + fileName.toStdString());
}
