#include "calc/core/GearPairData.h"
#include "calc/core/GeomReport.h"
#include "support/gui/ReportPrint.h"
#include "tests/support_gui/GuiApp.h"

#include <QPrinter>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <numbers>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
constexpr double Deg = std::numbers::pi / 180;

// An internal spur pair as the check calculation leaves it.
void WholePair()
{
    GearPairData& p = Pair;
    p.DataDir = ZALBO_DATADIR;
    p.Z1 = 20, p.Z2 = 80, p.Mn = 2, p.Alfn = 20 * Deg, p.Betn = 0;
    p.Ha = 1, p.C = 0.25, p.Rof = 0.38, p.X1 = 0.3, p.X2 = 0.5, p.B1 = 22, p.B2 = 20;
    p.KindOfProcess_1 = kpRack, p.KindOfProcess_2 = kpGearShaperCutter, p.Zo2 = 34, p.Xo2 = 0.105;
    p.DegreeOfAccuracy_1 = "7-C", p.DegreeOfAccuracy_2 = "8-B";
    p.U = 4, p.Aw = 60.214, p.D1 = 40, p.D2 = 160, p.Da1 = 45.2, p.Da2 = 158.6, p.Df1 = 36.2, p.Df2 = 167.0;
    p.Dw1 = 40.142, p.Dw2 = 160.57, p.Alftw = 20.631 * Deg, p.Epsv = 1.652;
    p.S_c1 = 3.19, p.S_c2 = 3.42, p.H_c1 = 1.63, p.H_c2 = 1.41, p.Ros1 = 8.1, p.Ros2 = 29.6, p.Rop1 = 5.3, p.Rop2 = 31.2;
    p.Zn1 = 3, p.Zn2 = 10, p.W1 = 15.51, p.W2 = 58.34, p.EWs1 = -0.085, p.TWm1 = 0.05, p.EWs2 = -0.1, p.TWm2 = 0.06;
    p.Row1 = 7.2, p.Row2 = 31.9, p.Roa1 = 9.8, p.Roa2 = 27.3, p.Wb1 = 3.9, p.Wb2 = 4.4;
    p.Dr1 = 3.5, p.Dr2 = 3.3, p.AlfD1 = 23.1 * Deg, p.AlfD2 = 19.2 * Deg, p.Dd1 = 42.7, p.Dd2 = 156.8;
    p.Rom1 = 8.4, p.Rom2 = 26.5, p.Mr1 = 46.2, p.Mr2 = 153.5, p.Sn1 = 3.58, p.Sn2 = 2.41;
    p.Xmin1 = 0.015, p.Xmin2 = 0, p.Rol1 = 4.8, p.Rol2 = 33.1, p.Sna1 = 1.21, p.Sna2 = 1.57;
    for (int entry = 1; entry <= CheckFlagCount; ++entry)
        p.CheckFlags[entry] = true;
    p.CheckFlags[9] = false;
    p.CheckFlags[25] = false;
}

std::string PdfText(const fs::path& pdf)
{
    const std::string command = "pdftotext -enc UTF-8 -layout '" + pdf.string() + "' -";
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            text.append(buffer, n);
        pclose(pipe);
    }
    return text;
}

TEST(ReportPdf, GeometryReportHoldsItsLabelsAndNumbersAsText)
{
    EnsureApplication();
    ResetGearPairData();
    WholePair();
    ReportTemplate frReport;
    const PreparedReport report = PrepareGeomReport(frReport);
    ResetGearPairData();
    ASSERT_FALSE(report.Pages.empty());

    const fs::path pdf = fs::temp_directory_path() / ("zalbo-geom-" + std::to_string(getpid()) + ".pdf");
    ExportReportToPdf(report, QString::fromStdString(pdf.string()));
    const std::string text = PdfText(pdf);
    fs::remove(pdf);
    for (const char* expected : {
             "Расчет геометрии зубчатой передачи внутреннего зацепления",
             "Передача прямозубая; размер по роликам.",
             "Число зубьев", "Нормальный модуль, мм", "Межосевое расстояние, мм", "Диаметр вершин зубьев, мм",
             "Размер по роликам, мм", "Верхнее отклонение длины общей нормали, мм", "Шестерня", "Колесо",
             "долбяк", "рейка", "7-C", "8-B", "60.214", "45.200", "158.600", "4.00000", "3.50000", "+0.0850", "-0.1000",
             "+0.0350", "-0.0400", "20°00'00\"", "20°37'51\"", "1.652", "46.200", "153.500",
             "выполнено", "невыполнено", "Сборка передачи возможна по оси симметрии впадины шестерни",
         })
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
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
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf.string()));
        printer.setPrintRange(QPrinter::PageRange);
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

TEST(ReportPdf, UnwritableFileIsReported)
{
    EnsureApplication();
    ReportTemplate t;
    t.LoadFromText("Отчет");
    EXPECT_THROW(ExportReportToPdf(t.Prepare(nullptr), "/nonexistent/folder/report.pdf"), ReportError);
}

} // namespace
