/*
 * Paints a slide as a widget. Each paint calls Picture, which fetches the slide's bytes from the
 * built-in resources or from resource files, hands them to DrawSlide with the widget's size and
 * font, and gets back a list of lines, arcs and texts that paintEvent draws in order. Nothing is
 * cached between paints, so a setter only has to store its value and ask for a repaint. FontFor
 * serves both the measuring and the drawing of texts, so the two agree.
 */
#include "support/gui/DorSlide.h"

#include "support/core/SldTools.h"

#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>

#include <cmath>
#include <variant>

namespace {

QColor ToQColor(SlideRgb c) { return QColor(c.R, c.G, c.B); }

// The platform's pen: no antialiasing, and a flat cap leaves a line's end pixel unset.
QPen ToQPen(const SlidePen& pen)
{
    QPen q(ToQColor(pen.Color));
    q.setWidth(std::max(pen.Width, 0)); // 0 and less: one pixel, as the platform draws them
    q.setCapStyle(Qt::FlatCap);
    switch (pen.Style) {
    case SlidePenStyle::Solid: q.setStyle(Qt::SolidLine); break;
    case SlidePenStyle::Dot: q.setStyle(Qt::DotLine); break;
    case SlidePenStyle::DashDot: q.setStyle(Qt::DashDotLine); break;
    case SlidePenStyle::Dash: q.setStyle(Qt::DashLine); break;
    }
    return q;
}

// The ellipse in the pixels [Left, Right) x [Top, Bottom): Qt's outline covers the far edge.
QRectF EllipseBox(const SlideArc& arc)
{
    // Corners at 10 and 20 give a box 9 wide, whose one-pixel outline covers pixels 10 to 19.
    const QPointF topLeft(arc.TopLeft.X, arc.TopLeft.Y);
    return QRectF(topLeft, QPointF(arc.BottomRight.X - 1.0, arc.BottomRight.Y - 1.0));
}

} // namespace

TDorSlide::TDorSlide(QWidget* owner) : QWidget(owner), FFontColor(128, 0, 0)
{
    // Qt no longer clears the background with this attribute, so paintEvent must fill the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    FFont.setFamily(QStringLiteral("GOST type A"));
    FFont.setItalic(true);
    FFont.setPixelSize(11);
    resize(120, 120);
}

void TDorSlide::SetSlideName(const QString& name) { Change(FSlideName, name); }
void TDorSlide::SetMargin(int margin) { Change(FMargin, margin); }
void TDorSlide::SetColor(const QColor& color) { Change(FColor, color); }
void TDorSlide::SetFont(const QFont& font) { Change(FFont, font); }
void TDorSlide::SetFontColor(const QColor& color) { Change(FFontColor, color); }

void TDorSlide::SetResFileName(const QString& name)
{
    // A refused name leaves the earlier one in force and causes no repaint.
    if (!ResFileNameAccepted(name.toStdString())) {
        QApplication::beep();
        return;
    }
    Change(FResFileName, name);
}

QFont TDorSlide::FontFor(const SlideFont& font) const
{
    QFont q = FFont;
    q.setFamily(QString::fromStdString(font.Name));
    // Qt does not accept a pixel size of zero or less, so the application font's size stands in.
    // Italic and the other traits come from FFont.
    q.setPixelSize(font.PixelSize > 0 ? font.PixelSize : QFontInfo(QApplication::font()).pixelSize());
    return q;
}

std::string TDorSlide::SlideBytes() const
{
    if (FResFileName.isEmpty()) {
        // Resource names are upper case, and looked up without regard to case.
        QFile resource(QStringLiteral(":/slides/") + FSlideName.toUpper());
        return resource.open(QIODevice::ReadOnly) ? resource.readAll().toStdString() : std::string();
    }
    std::string file;
    std::uint32_t offset = 0;
    // `file` and `offset` are filled by the search and are used only when the size is not 0.
    const std::uint32_t size = FindSlideInResFiles(FSlideName.toStdString(), FResFileName.toStdString(), file, offset);
    return size == 0 ? std::string() : LoadSlideFromResFile(size, offset, file);
}

SlidePicture TDorSlide::Picture() const
{
    if (FSlideName.isEmpty())
        return {};
    SlideCanvas canvas;
    canvas.Width = width();
    canvas.Height = height();
    canvas.Margin = FMargin;
    canvas.PixelsPerInch = logicalDpiY();
    canvas.Font.Name = FFont.family().toStdString();
    // pixelSize is -1 for a font set in points, so the size is converted: 9 points at 96 dots per
    // inch give 9 * 96 / 72 = 12 pixels.
    canvas.Font.PixelSize = FFont.pixelSize() > 0
                                ? FFont.pixelSize()
                                : static_cast<std::int32_t>(std::nearbyint(FFont.pointSizeF() * logicalDpiY() / 72));
    canvas.DigitHeight = [this](const SlideFont& font) {
        return QFontMetrics(FontFor(font), this).size(0, QStringLiteral("8")).height();
    };
    return DrawSlide(SlideBytes(), canvas);
}

void TDorSlide::paintEvent(QPaintEvent*)
{
    QPainter canvas(this);
    canvas.fillRect(rect(), FColor);
    canvas.setRenderHint(QPainter::Antialiasing, false);
    canvas.setBrush(Qt::NoBrush);
    // The loop binds to a member of the returned picture, which keeps the whole temporary alive
    // until the loop ends; a function returning a reference to the items would not.
    for (const SlideItem& item : Picture().Items) {
        if (const auto* line = std::get_if<SlideLine>(&item)) {
            canvas.setPen(ToQPen(line->Pen));
            canvas.drawLine(line->From.X, line->From.Y, line->To.X, line->To.Y);
        } else if (const auto* arc = std::get_if<SlideArc>(&item)) {
            canvas.setPen(ToQPen(arc->Pen));
            // drawArc counts in sixteenths of a degree, so 90 degrees become 1440. A full turn is
            // drawn as an ellipse.
            if (arc->SpanAngle >= 360)
                canvas.drawEllipse(EllipseBox(*arc));
            else
                canvas.drawArc(EllipseBox(*arc), static_cast<int>(std::nearbyint(arc->StartAngle * 16)),
                    static_cast<int>(std::nearbyint(arc->SpanAngle * 16)));
        } else {
            const auto& text = std::get<SlideText>(item);
            canvas.setPen(FFontColor);
            canvas.setFont(FontFor(text.Font));
            const QString s = QString::fromStdString(text.Text);
            // An item gives the top of the text but drawText wants the baseline, so the ascent is
            // added: top 20 and ascent 9 draw at 29. The font must be set before it is measured.
            if (text.Vertical)
                TextOutRotated(canvas, text.At.X, text.At.Y, s, 900);
            else
                canvas.drawText(QPointF(text.At.X, text.At.Y + static_cast<double>(canvas.fontMetrics().ascent())), s);
        }
    }
}

void TextOutRotated(QPainter& canvas, int x, int y, const QString& text, int escapement)
{
    // Saving and restoring keeps the shift and the turn from reaching whatever is drawn next.
    canvas.save();
    canvas.translate(x, y);
    // QPainter turns clockwise for positive angles, hence the minus: 900 becomes -90 degrees and
    // the text runs upwards.
    canvas.rotate(-escapement / 10.0);
    canvas.drawText(QPointF(0, static_cast<double>(canvas.fontMetrics().ascent())), text);
    canvas.restore();
}
