#pragma once
// Drawing of prepared report pages, shared by the preview, the printer and the PDF file: an A4
// page in portrait, its lines in the heights the report's page is divided into.

#include "support/core/ReportEngine.h"

#include <QRectF>
#include <QString>

#include <cstddef>
#include <vector>

class QPainter;
class QPrinter;

inline constexpr double ReportPageWidthMm = 210;
inline constexpr double ReportPageHeightMm = 297;

// Whether every cell of the line fits its column at the line's font size; a cell that does not
// is drawn smaller.
bool ReportLineFits(const ReportLine& line, int pageLines);
// Draws the page into `paper`, the rectangle the whole sheet takes on the painter's device.
void PaintReportPage(QPainter& painter, const ReportPage& page, int pageLines, const QRectF& paper);
// The pages of a report of `count` pages in the order they are printed, numbered from 0: the
// range chosen (pages from 1; 0 for none: from the first or to the last), the last page first
// when asked, and `copies` times over, each copy whole when collated, else each page repeated.
std::vector<std::size_t> PrintedPages(std::size_t count, int fromPage, int toPage, bool lastPageFirst, int copies,
                                      bool collate);
// Prints the pages the printer's range, page order and copies ask for, making the copies that
// the printer does not make itself; false when the printer could not be started.
bool PrintPreparedReport(const PreparedReport& report, QPrinter& printer);
// Writes the pages to a PDF file; throws ReportError when the file cannot be written.
void ExportReportToPdf(const PreparedReport& report, const QString& fileName);
