/*
 * Checks printed reports by reading them back. A template is prepared into pages, written to a PDF
 * through ExportReportToPdf or PrintPreparedReport, and turned into text by the command line tools
 * pdftotext and pdfinfo, which must be on the path. Each PDF lies in the temporary folder under a
 * name with the process id, so that parallel runs do not collide, and is deleted once read. The
 * choice and order of pages is also tested without a printer, through PrintedPages.
 */
#include "calc/core/GearPairData.h"
#include "calc/core/GeomReport.h"
#include "support/gui/ReportPrint.h"
#include "tests/gui/GuiApp.h"
#include "tests/support_gui/WholePair.h"

#include <QPrinter>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The geometry report of the whole pair, the shared data left clean.
PreparedReport WholePairGeomReport()
{
    EnsureApplication();
    ResetGearPairData();
    WholePair();
    ReportTemplate frReport;
    // The report has to be prepared while the shared data is filled; the reset after it keeps this
    // pair out of later tests.
    PreparedReport report = PrepareGeomReport(frReport);
    ResetGearPairData();
    return report;
}

std::string PdfText(const fs::path& pdf, const char* mode = "-layout")
{
    // The final "-" sends the text to standard output, where the pipe picks it up. The default
    // mode -layout keeps the columns side by side; if the tool cannot run, the result is an empty
    // string.
    const std::string command = std::string("pdftotext -enc UTF-8 ") + mode + " '" + pdf.string() + "' -";
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        // The chunks are appended by length, as fread adds no terminator; a UTF-8 character split
        // between two reads is whole again in the string.
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            text.append(buffer, n);
        pclose(pipe);
    }
    return text;
}

struct PdfWord {
    double xMin, xMax;
    std::string text;
};

// The words of a PDF with their horizontal extent in points.
std::vector<PdfWord> PdfWords(const fs::path& pdf)
{
    const std::string html = PdfText(pdf, "-bbox");
    std::vector<PdfWord> words;
    // Three groups are captured: left edge, right edge and the word. The vertical extent is
    // matched but not kept. Words keep the escapes of the markup, so an ampersand would read as
    // "&amp;".
    const std::regex word(R"re(<word xMin="([0-9.]+)" yMin="[0-9.]+" xMax="([0-9.]+)" yMax="[0-9.]+">([^<]*)</word>)re");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), word); it != std::sregex_iterator(); ++it)
        words.push_back({std::stod((*it)[1]), std::stod((*it)[2]), (*it)[3]});
    return words;
}

// A text wider than its column is drawn smaller, whole and inside the column, instead of being
// cut off at the column's edge or running into the next one.
TEST(ReportPdf, TextWiderThanItsColumnStaysWholeInsideIt)
{
    EnsureApplication();
    ReportTemplate t;
    // The column widths are percentages of the text width, and "|" separates the cells.
    t.LoadFromText("#columns 30 70\nСталь 40ХН ГОСТ 4543-71, закалка ТВЧ до твердости HRC 45...50|Соседняя");
    const PreparedReport report = t.Prepare(nullptr);
    // The test means something only if the text is really too wide at its normal size.
    ASSERT_FALSE(ReportLineFits(report.Pages.at(0).Lines.at(0), report.PageLines));
    const fs::path pdf = fs::temp_directory_path() / ("zalbo-wide-" + std::to_string(getpid()) + ".pdf");
    ExportReportToPdf(report, QString::fromStdString(pdf.string()));
    const std::vector<PdfWord> words = PdfWords(pdf);
    fs::remove(pdf);
    constexpr double PointsPerMm = 72 / 25.4;
    // (20 + 54) mm * 72 / 25.4 is about 209.8 points, the unit of the word positions. The
    // comparisons below allow half a point either way.
    const double columnEnd = (20 + 0.3 * 180) * PointsPerMm; // left margin 20 mm, text width 180 mm
    // Ten words in the first cell and one in the second: a text cut off or words run together
    // would change the count.
    ASSERT_EQ(words.size(), 11u);
    for (const PdfWord& w : words)
        if (w.text == "Соседняя")
            EXPECT_GE(w.xMin, columnEnd - 0.5);
        else
            EXPECT_LE(w.xMax, columnEnd + 0.5) << w.text;
}

TEST(ReportPdf, GeometryReportHoldsItsLabelsAndNumbersAsText)
{
    const PreparedReport report = WholePairGeomReport();
    ASSERT_FALSE(report.Pages.empty());

    const fs::path pdf = fs::temp_directory_path() / ("zalbo-geom-" + std::to_string(getpid()) + ".pdf");
    ExportReportToPdf(report, QString::fromStdString(pdf.string()));
    const std::string text = PdfText(pdf);
    fs::remove(pdf);
    // The numbers are compared as printed, with their decimals, signs and degree marks, so a
    // change of format fails here as well as a change of value.
    for (const char* expected : {
             "Расчет геометрии зубчатой передачи внутреннего зацепления",
             "Передача прямозубая; размер по роликам.",
             "Число зубьев", "Нормальный модуль, мм", "Межосевое расстояние, мм", "Диаметр вершин зубьев, мм",
             "Размер по роликам, мм", "Верхнее отклонение длины общей нормали, мм", "Шестерня", "Колесо",
             "долбяк", "рейка", "7-C", "8-B", "60.214", "45.200", "158.600", "4.00000", "3.50000", "-0.0850", "-0.1350",
             "+0.1600", "+0.1000", "20°00'00\"", "20°37'51\"", "1.652", "46.200", "153.500",
             "выполнено", "невыполнено", "Сборка передачи возможна по оси симметрии впадины шестерни",
         })
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    // The sentence about the space between teeth is expected above; its counterpart about the
    // tooth must not appear with it.
    EXPECT_EQ(text.find("Сборка передачи возможна по оси симметрии зуба шестерни"), std::string::npos);
    EXPECT_EQ(text.find('['), std::string::npos);
}

TEST(ReportPdf, PrintsThePageRangeChosen)
{
    EnsureApplication();
    ReportTemplate t;
    t.LoadFromText("Страница 1\n#newpage\nСтраница 2\n#newpage\nСтраница 3\n#newpage\nСтраница 4");
    const fs::path pdf = fs::temp_directory_path() / ("zalbo-range-" + std::to_string(getpid()) + ".pdf");
    {
        // The printer lives in its own block and is gone before the file is read.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf.string()));
        printer.setPrintRange(QPrinter::PageRange);
        // Page numbers count from 1 and both ends are included, so pages 2 and 3 are printed.
        printer.setFromTo(2, 3);
        ASSERT_TRUE(PrintPreparedReport(t.Prepare(nullptr), printer));
    }
    const std::string text = PdfText(pdf);
    fs::remove(pdf);
    EXPECT_EQ(text.find("Страница 1"), std::string::npos);
    EXPECT_NE(text.find("Страница 2"), std::string::npos);
    EXPECT_NE(text.find("Страница 3"), std::string::npos);
    EXPECT_EQ(text.find("Страница 4"), std::string::npos);
}

TEST(ReportPrintOrder, RangeOrderCopiesAndCollation)
{
    using Pages = std::vector<std::size_t>;
    struct Case {
        int from, to;
        bool lastFirst;
        int copies;
        bool collate;
        Pages pages;
    };
    // For three pages: from and to count from 1 and 0 leaves that end open, while the result holds
    // indexes from 0. Pages 2 to 3, last first, two copies, not collated: indexes 1, 2 turn into
    // 2, 1 and then 2, 2, 1, 1. An end past the last page is cut back to it, and a range wholly
    // beyond it prints nothing.
    const Case cases[] = {
        {0, 0, false, 1, true, {0, 1, 2}},
        {0, 0, true, 1, true, {2, 1, 0}},
        {0, 0, false, 2, true, {0, 1, 2, 0, 1, 2}},
        {0, 0, false, 2, false, {0, 0, 1, 1, 2, 2}},
        {0, 0, true, 2, true, {2, 1, 0, 2, 1, 0}},
        {0, 0, true, 3, false, {2, 2, 2, 1, 1, 1, 0, 0, 0}},
        {2, 3, true, 2, false, {2, 2, 1, 1}},
        {2, 0, false, 1, true, {1, 2}},
        {0, 9, false, 1, true, {0, 1, 2}},
        {4, 5, false, 2, true, {}},
        {0, 0, false, 0, true, {0, 1, 2}}, // no copy asked for is one copy
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrintedPages(3, c.from, c.to, c.lastFirst, c.copies, c.collate), c.pages)
            << c.from << "-" << c.to << (c.lastFirst ? " last first" : "") << " x" << c.copies
            << (c.collate ? " collated" : "");
}

int PdfPageCount(const fs::path& pdf)
{
    std::string info;
    if (FILE* pipe = popen(("pdfinfo '" + pdf.string() + "'").c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            info.append(buffer, n);
        pclose(pipe);
    }
    std::smatch pages;
    // The line break in the pattern ties "Pages:" to the start of a line. If pdfinfo gives no such
    // line the count is -1, and PdfPages then returns an empty list.
    return std::regex_search(info, pages, std::regex(R"(\nPages:\s+([0-9]+))")) ? std::stoi(pages[1]) : -1;
}

// The text of each page of a PDF.
std::vector<std::string> PdfPages(const fs::path& pdf)
{
    std::vector<std::string> pages;
    // The options -f and -l count pages from 1 and are both set to p, so each call yields exactly
    // one page.
    for (int p = 1; p <= PdfPageCount(pdf); ++p)
        pages.push_back(PdfText(pdf, ("-layout -f " + std::to_string(p) + " -l " + std::to_string(p)).c_str()));
    return pages;
}

// The geometry report of a whole pair printed to a PDF file, which makes no copies of its own:
// two copies give twice its pages, whole copies or each page twice as asked, and the last page
// first gives them reversed.
TEST(ReportPdf, PrintsTheCopiesAndThePageOrderAskedFor)
{
    const PreparedReport report = WholePairGeomReport();
    ASSERT_EQ(report.Pages.size(), 2u);
    const fs::path pdf = fs::temp_directory_path() / ("zalbo-copies-" + std::to_string(getpid()) + ".pdf");
    // Every call writes the same file again, so its pages are read back before returning.
    const auto print = [&](int copies, bool collate, QPrinter::PageOrder order) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf.string()));
        printer.setCopyCount(copies);
        printer.setCollateCopies(collate);
        printer.setPageOrder(order);
        // As the printer does not repeat pages here, the copies in the file have to come from
        // PrintPreparedReport.
        EXPECT_FALSE(printer.supportsMultipleCopies());
        EXPECT_TRUE(PrintPreparedReport(report, printer));
        return PdfPages(pdf);
    };
    const std::vector<std::string> once = print(1, true, QPrinter::FirstPageFirst);
    // The expected orders below are built from these two texts, so there must be exactly two and
    // they must differ; otherwise a wrong order could pass unnoticed.
    ASSERT_EQ(once.size(), 2u);
    ASSERT_NE(once[0], once[1]);
    EXPECT_NE(once[0].find("Исходные данные"), std::string::npos);
    EXPECT_NE(once[1].find("Проверка качества зацепления"), std::string::npos);
    using Texts = std::vector<std::string>;
    EXPECT_EQ(print(2, true, QPrinter::FirstPageFirst), (Texts{once[0], once[1], once[0], once[1]}));
    EXPECT_EQ(print(2, false, QPrinter::FirstPageFirst), (Texts{once[0], once[0], once[1], once[1]}));
    EXPECT_EQ(print(1, true, QPrinter::LastPageFirst), (Texts{once[1], once[0]}));
    // Last page first applies within each copy: two collated copies read 2, 1, 2, 1.
    EXPECT_EQ(print(2, true, QPrinter::LastPageFirst), (Texts{once[1], once[0], once[1], once[0]}));
    fs::remove(pdf);
}

TEST(ReportPdf, UnwritableFileIsReported)
{
    EnsureApplication();
    ReportTemplate t;
    t.LoadFromText("Отчет");
    // The folder does not exist, so the file cannot be created; the caller learns of it by a
    // ReportError.
    EXPECT_THROW(ExportReportToPdf(t.Prepare(nullptr), "/nonexistent/folder/report.pdf"), ReportError);
}

} // namespace
