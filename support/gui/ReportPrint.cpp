#include "support/gui/ReportPrint.h"

#include <QFile>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace {

// Margins of the sheet in millimetres; the left one leaves room for binding.
constexpr double LeftMm = 20, RightMm = 10, TopMm = 12, BottomMm = 12;
// The painter works in tenths of a millimetre, so that whole pixel sizes of the fonts are fine.
constexpr double Tenths = 10;

QFont ReportFont(double pixelSize, bool bold)
{
    // DejaVu Sans holds the Cyrillic letters on every machine the module is built for.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(static_cast<int>(pixelSize));
    font.setBold(bold);
    return font;
}

Qt::Alignment Align(char a)
{
    return a == 'r' ? Qt::AlignRight : a == 'c' ? Qt::AlignHCenter : Qt::AlignLeft;
}

} // namespace

void PaintReportPage(QPainter& painter, const ReportPage& page, int pageLines, const QRectF& paper)
{
    painter.save();
    painter.fillRect(paper, Qt::white);
    painter.translate(paper.topLeft());
    painter.scale(paper.width() / (ReportPageWidthMm * Tenths), paper.height() / (ReportPageHeightMm * Tenths));
    painter.setPen(Qt::black);
    const double width = (ReportPageWidthMm - LeftMm - RightMm) * Tenths;
    const double unit = (ReportPageHeightMm - TopMm - BottomMm) * Tenths / pageLines;
    double y = TopMm * Tenths;
    for (const ReportLine& line : page.Lines) {
        const double height = unit * line.Units();
        switch (line.Style) {
        case ReportLineStyle::Title: painter.setFont(ReportFont(unit * 0.85, true)); break;
        case ReportLineStyle::Heading: painter.setFont(ReportFont(unit * 0.66, true)); break;
        case ReportLineStyle::Text: painter.setFont(ReportFont(unit * 0.62, false)); break;
        }
        double x = LeftMm * Tenths;
        for (std::size_t i = 0; i < line.Cells.size() && i < line.Columns.size(); ++i) {
            const double w = width * line.Columns[i].Width / 100;
            painter.drawText(QRectF(x, y, w, height), Align(line.Columns[i].Align) | Qt::AlignVCenter | Qt::TextSingleLine,
                             QString::fromStdString(line.Cells[i]));
            x += w;
        }
        y += height;
    }
    painter.restore();
}

bool PrintPreparedReport(const PreparedReport& report, QPrinter& printer)
{
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    // A range chosen in the print dialog counts pages from 1; none chosen prints them all.
    const std::size_t count = report.Pages.size();
    const std::size_t from = printer.fromPage() > 0 ? static_cast<std::size_t>(printer.fromPage() - 1) : 0;
    const std::size_t to = printer.toPage() > 0 ? std::min(static_cast<std::size_t>(printer.toPage()), count) : count;
    for (std::size_t i = from; i < to; ++i) {
        if (i > from && !printer.newPage())
            return false;
        PaintReportPage(painter, report.Pages[i], report.PageLines, QRectF(QPointF(0, 0), paper.size()));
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
