/*
 * Tests of the report engine along its whole path: template text is loaded, prepared with
 * variables and band rows into pages of lines and cells, and the pages are then saved and read
 * back. Most tests build a template from a string and compare the first cells of the prepared
 * lines, flat or page by page, so page breaks show up as differences in grouping. The loading and
 * saving tests work on real files in a temporary directory of their own, which they remove at the
 * end. Refusals matter as much as results here: a failed load must leave the held template usable,
 * and a failed save must leave the target as it was.
 */
#include "support/core/CodePage.h"
#include "support/core/ReportEngine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The returned function owns the map, so it can be kept and called long after this call. The
// transparent comparator std::less<> lets find take the string_view without building a string from
// it.
ReportVariables Source(std::map<std::string, std::string, std::less<>> values)
{
    return [values = std::move(values)](std::string_view name) -> std::optional<std::string> {
        auto it = values.find(name);
        // No value and an empty value are different answers: an unknown name stays in the text as
        // [Name], while a variable set to "" is replaced by nothing.
        if (it == values.end())
            return std::nullopt;
        return it->second;
    };
}

// LoadFromText throws ReportError on a malformed template, so a wrong template text fails the test
// here and not in Prepare.
ReportTemplate FromText(std::string_view text)
{
    ReportTemplate t;
    t.LoadFromText(text);
    return t;
}

// The first cell of every line, pages one after the other.
std::vector<std::string> Texts(const PreparedReport& report)
{
    // Page limits are lost in the result. A line without cells still adds an empty text, so the
    // count of texts equals the count of lines.
    std::vector<std::string> out;
    for (const ReportPage& page : report.Pages)
        for (const ReportLine& line : page.Lines)
            out.push_back(line.Cells.empty() ? std::string() : line.Cells.front());
    return out;
}

// The directory is named after the running test and the process id, so tests run in parallel
// processes do not share files. It is created here, the file itself is not; calls within one test
// give the same directory, and the test removes it through parent_path().
fs::path TempFile(const std::string& name)
{
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    fs::path dir = fs::temp_directory_path() / ("zalbo-report-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir / name;
}

void WriteBytes(const fs::path& path, std::string_view bytes)
{
    // Binary mode keeps \r\n and the code page bytes as given. The temporary stream is closed at
    // the end of the statement, so the file is complete before the next call reads it; earlier
    // content is replaced.
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(ReportPrepare, ReplacesVariablesByExactName)
{
    const auto vars = Source({{"Z1", "20"}, {"Mn", "2.000"}, {"Loop", "[Z1]"}, {"Empty", ""}, {"Two", "a\nb"}});
    struct Case {
        std::string_view text;
        std::vector<std::string> lines;
    };
    // In "[[Z1]]" the outer brackets are plain text and the inner name is still found, giving
    // "[20]". A blank inside the brackets or a missing closing bracket leaves the text as it is. A
    // line that should begin with # is written with ##, since a single # starts a directive.
    const Case cases[] = {
        {"z = [Z1], m = [Mn]", {"z = 20, m = 2.000"}},
        {"[Z1][Mn]", {"202.000"}},
        {"[z1] [Unknown]", {"[z1] [Unknown]"}},  // names are case-sensitive; unknown ones stay
        {"[ Z1] [1a] [] [Z1", {"[ Z1] [1a] [] [Z1"}},
        {"[[Z1]]", {"[20]"}},
        {"[Loop]", {"[Z1]"}},                     // a value is not scanned again
        {"<[Empty]>", {"<>"}},
        {"x [Two] y", {"x a", "b y"}},            // a value's line break continues the line below
        {"##[Z1]", {"#20"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Texts(FromText(c.text).Prepare(vars)), c.lines) << c.text;
}

TEST(ReportPrepare, CellsOfMultiLineValuesStayInTheirColumns)
{
    // A width without a letter is left-aligned: "50 25r 25r" becomes l, r, r. The value "x\ny"
    // needs two lines, so the second line has "y" in the middle cell and empty cells on both sides
    // instead of moving "y" to the first column.
    const PreparedReport r = FromText("#columns 50 25r 25r\nA|[Two]|[Z1]").Prepare(Source({{"Two", "x\ny"}, {"Z1", "7"}}));
    // ASSERT leaves the test on failure, so the indexing below does not reach past the end.
    ASSERT_EQ(r.Pages.size(), 1u);
    ASSERT_EQ(r.Pages[0].Lines.size(), 2u);
    EXPECT_EQ(r.Pages[0].Lines[0].Cells, (std::vector<std::string>{"A", "x", "7"}));
    EXPECT_EQ(r.Pages[0].Lines[1].Cells, (std::vector<std::string>{"", "y", ""}));
    EXPECT_EQ(r.Pages[0].Lines[0].Columns, (std::vector<ReportColumn>{{50, 'l'}, {25, 'r'}, {25, 'r'}}));
}

TEST(ReportPrepare, ConditionalChoices)
{
    const auto vars = Source({{"Kind", "kpRack"}, {"Betn_Value", "0.3490658503988659"}, {"Zero", "0"},
                              {"Flag_25", ""}, {"Th", "    12.500"}, {"Ten", "10"}, {"Nine", "9"}});
    struct Case {
        std::string_view condition;
        bool holds;
    };
    // An unknown variable compares as its own bracketed text, the same text that would be printed
    // for it, hence the last case. "kpRack" is below "kpS" because R comes before S at the third
    // character.
    const Case cases[] = {
        {"Kind = \"kpRack\"", true},
        {"Kind = \"kpGearShaperCutter\"", false},
        {"Kind <> \"kpRack\"", false},
        {"Betn_Value > 0", true},
        {"Zero > 0", false},
        {"Zero >= 0", true},
        {"Zero<=0", true},
        {"Flag_25 <> \"\"", false},
        {"Flag_25 = \"\"", true},
        {"Th = 12.5", true},     // numbers compare as numbers, blanks of the width aside
        {"Ten > Nine", true},    // "10" < "9" as texts, but both are numbers
        {"Kind < \"kpS\"", true}, // texts compare as texts
        {"Missing = \"[Missing]\"", true},
    };
    for (const Case& c : cases) {
        // Both branches print one line, so the result shows which branch was taken and also that
        // the directive lines print nothing themselves.
        const std::string text = "#if " + std::string(c.condition) + "\nyes\n#else\nno\n#endif";
        EXPECT_EQ(Texts(FromText(text).Prepare(vars)), std::vector<std::string>{c.holds ? "yes" : "no"}) << c.condition;
    }
}

TEST(ReportPrepare, NestedChoicesAndChoiceWithoutElse)
{
    // With A = 1 and B = 0 the inner #else gives "10", the outer #else is skipped, and the later
    // choice without an #else adds no line, not even an empty one.
    const ReportTemplate t = FromText("#if A = 1\n#if B = 1\n11\n#else\n10\n#endif\n#else\n0x\n#endif\n#if B = 1\nB\n#endif\nend");
    EXPECT_EQ(Texts(t.Prepare(Source({{"A", "1"}, {"B", "1"}}))), (std::vector<std::string>{"11", "B", "end"}));
    EXPECT_EQ(Texts(t.Prepare(Source({{"A", "1"}, {"B", "0"}}))), (std::vector<std::string>{"10", "end"}));
    EXPECT_EQ(Texts(t.Prepare(Source({{"A", "2"}, {"B", "0"}}))), (std::vector<std::string>{"0x", "end"}));
}

TEST(ReportPrepare, DataBandRepeatsOncePerRow)
{
    const ReportTemplate t = FromText("head [N]\n#band\n[TH_K];[N];[SIGHR]\n#if SIGHR > 100\nhigh\n#endif\n#endband\nfoot");
    // A row's own values come before the report's variables: the third row replaces N by "row",
    // the others fall back to "var". Its empty SIGHR is no number, so "" > 100 is compared as text
    // and is false; 150 > 100 adds the line "high" to the second row.
    const ReportRows rows = {
        {{"TH_K", "100"}, {"SIGHR", "50"}},
        {{"TH_K", "200"}, {"SIGHR", "150"}},
        {{"TH_K", "300"}, {"N", "row"}, {"SIGHR", ""}},
    };
    EXPECT_EQ(Texts(t.Prepare(Source({{"N", "var"}}), rows)),
              (std::vector<std::string>{"head var", "100;var;50", "200;var;150", "high", "300;row;", "foot"}));
    // Without rows the band prints nothing, and the lines around it stay.
    EXPECT_EQ(Texts(t.Prepare(Source({{"N", "var"}}), {})), (std::vector<std::string>{"head var", "foot"}));
}

TEST(ReportPrepare, PagesBreakAtTheirHeight)
{
    std::string text = "#pagelines 10\n#title T\n";
    for (int i = 1; i <= 20; ++i)
        text += "line " + std::to_string(i) + "\n";
    text += "#newpage\n#newpage\nlast\n";
    const PreparedReport r = FromText(text).Prepare(nullptr);
    EXPECT_EQ(r.PageLines, 10);
    // Page 1 holds the title and 8 lines, 2 + 8 = 10 units but 9 lines. Of the 12 lines left, 10
    // fill page 2 and 2 go to page 3; the break then puts "last" on page 4.
    ASSERT_EQ(r.Pages.size(), 4u); // the title takes two units; two breaks in a row make one
    EXPECT_EQ(r.Pages[0].Lines.size(), 9u);
    EXPECT_EQ(r.Pages[1].Lines.size(), 10u);
    EXPECT_EQ(r.Pages[2].Lines.size(), 2u);
    EXPECT_EQ(Texts(r).back(), "last");
    EXPECT_EQ(r.Pages[3].Lines.size(), 1u);
    // A template with no lines gives no pages at all, not one blank page.
    EXPECT_TRUE(ReportTemplate().Prepare(nullptr).Pages.empty());
}

// The first cells of each page's lines, page by page.
std::vector<std::vector<std::string>> PageTexts(const PreparedReport& report)
{
    std::vector<std::vector<std::string>> pages;
    for (const ReportPage& page : report.Pages) {
        // Each page is wrapped in a report of its own so that Texts can be reused for it.
        PreparedReport one;
        one.Pages.push_back(page);
        pages.push_back(Texts(one));
    }
    return pages;
}

ReportRows NumberedRows(int count)
{
    ReportRows rows;
    for (int i = 1; i <= count; ++i)
        rows.push_back({{"R", "r" + std::to_string(i)}});
    return rows;
}

// A table that runs on to further pages takes its head with it; with no room for its heading, its
// head and a first row, it starts on the next page instead.
TEST(ReportPrepare, BandHeadRepeatsOnEveryPageItsRowsRunOnTo)
{
    // The 4 kept units are the heading, the two head lines and the first row.
    const std::string table = "#keep 4\n#head Режимы\n#bandhead\nH1 [N]\nH2\n#band\n[R]\n#endband\nfoot\n";
    const ReportTemplate follows = FromText("#pagelines 10\n#title T\n" + table);
    using Pages = std::vector<std::vector<std::string>>;
    // Page 1 is full at 2 + 1 + 2 + 5 = 10 units: title, heading, head and five rows. Page 2 takes
    // the head again, seven rows and "foot", also 10. The heading is not part of the band head and
    // is not repeated.
    EXPECT_EQ(PageTexts(follows.Prepare(Source({{"N", "n"}}), NumberedRows(12))),
              (Pages{{"T", "Режимы", "H1 n", "H2", "r1", "r2", "r3", "r4", "r5"},
                     {"H1 n", "H2", "r6", "r7", "r8", "r9", "r10", "r11", "r12", "foot"}}));
    // The head is printed once even when there are no rows to follow it.
    EXPECT_EQ(PageTexts(follows.Prepare(Source({{"N", "n"}}), {})), (Pages{{"T", "Режимы", "H1 n", "H2", "foot"}}));

    // The title and five lines use 7 of 10 units. The 3 left would hold the heading and the head
    // but no row, so all 4 kept units move to the next page.
    const ReportTemplate late = FromText("#pagelines 10\n#title T\na\nb\nc\nd\ne\n" + table);
    EXPECT_EQ(PageTexts(late.Prepare(Source({{"N", "n"}}), NumberedRows(2))),
              (Pages{{"T", "a", "b", "c", "d", "e"}, {"Режимы", "H1 n", "H2", "r1", "r2", "foot"}}));

    // A break inside the band brings the head as well; the lines after the band go on without it.
    const ReportTemplate broken = FromText("#bandhead\nH\n#band\n#if R = \"r2\"\n#newpage\n#endif\n[R]\n#endband\n"
                                           "#newpage\nend");
    EXPECT_EQ(PageTexts(broken.Prepare(nullptr, NumberedRows(3))), (Pages{{"H", "r1"}, {"H", "r2", "r3"}, {"end"}}));
}

// A head as high as a page, or higher, is repeated before each row that needs a new page and
// never again for the same row: preparing ends, and no page is over its height.
TEST(ReportPrepare, BandHeadAsHighAsAPageEnds)
{
    std::string head;
    for (int i = 1; i <= 9; ++i)
        head += "h" + std::to_string(i) + "\n";
    // With 9 head lines a row just fits below them, 9 + 1 = 10 units, which gives one row a page.
    // With 12 the head alone is higher than the page and has to be split.
    for (const std::string& extra : {std::string(), std::string("h10\nh11\nh12\n")}) {
        const PreparedReport r = FromText("#pagelines 10\n#bandhead\n" + head + extra + "#band\n[R]\n#endband")
                                     .Prepare(nullptr, NumberedRows(3));
        int rows = 0;
        for (const ReportPage& page : r.Pages) {
            int units = 0;
            for (const ReportLine& line : page.Lines) {
                // Units are summed, not lines, because a title takes two. Row texts begin with r
                // and head lines with h, which tells them apart in the count below.
                units += line.Units();
                rows += line.Cells.front().starts_with('r');
            }
            EXPECT_LE(units, 10) << extra;
        }
        EXPECT_EQ(rows, 3) << extra;
        // The limit is one page a row for the head that fits and two for the higher one; a head
        // repeated again for the same row would go over it.
        EXPECT_LE(r.Pages.size(), extra.empty() ? 3u : 6u) << extra;
    }
}

TEST(ReportPrepare, KeptLinesShareAPage)
{
    const ReportTemplate t = FromText("#pagelines 10\n#band\n#keep 3\n[R] a\n[R] b\n[R] c\n#endband\n#keep 200\nlast");
    using Pages = std::vector<std::vector<std::string>>;
    // Three rows of three lines use 9 units. One more line would fit, but "r4 a" waits for its two
    // companions on page 2. There 7 units are left, too few for the 200 kept ones, so "last" gets
    // a page of its own.
    EXPECT_EQ(PageTexts(t.Prepare(nullptr, NumberedRows(4))),
              (Pages{{"r1 a", "r1 b", "r1 c", "r2 a", "r2 b", "r2 c", "r3 a", "r3 b", "r3 c"},
                     {"r4 a", "r4 b", "r4 c"},
                     {"last"}}));
    // More than a page: the lines start a page of their own and run over it.
    EXPECT_EQ(PageTexts(FromText("#pagelines 10\n#keep 200\nonly").Prepare(nullptr)), (Pages{{"only"}}));
}

// All levels test the same condition, so "deep" is printed when A is 1. The text ends with a line
// break and can be followed directly by another directive.
std::string Nested(int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "#if A = 1\n";
    text += "deep\n";
    for (int i = 0; i < depth; ++i)
        text += "#endif\n";
    return text;
}

TEST(ReportTemplateLoad, MalformedTemplateIsRefusedAndThePreviousOneKept)
{
    // Several entries lie just past a limit whose last good value is accepted elsewhere in these
    // tests: 33 levels against 32, 101 percent against 100, #keep 201 against 200. A band counts
    // as a level, so 32 choices inside one are too many. The four widths that wrap add up to
    // 4294967296, which is 0 in 32 bits and would pass a check made on the sum alone. Blocks must
    // also close in the reverse order of opening.
    const std::string bad[] = {
        "#if A = 1\nx",
        "#if A 1\n#endif",
        "#if A = \"open\n#endif",
        "#if A = 1 2\n#endif",
        "#if = 1\n#endif",
        "#else",
        "#endif",
        "#band\n#band\n#endband\n#endband",
        "#band\nx",
        "#endband",
        "#columns 50 x\n",
        "#columns 60 50\n",
        "#columns 50 50\na|b|c",
        "#columns 2147483647 2147483647 1 1\n", // the sum wraps round in 32 bits
        "#columns 101\n",
        "#columns 2147483648\n",
        "#pagelines 5",
        "#unknown",
        "#if A = 1\n#band\n#endif\n#endband",
        Nested(33),
        Nested(20000),
        "#band\n" + Nested(32) + "#endband\n",
        "#bandhead\nx",
        "#bandhead\nx\n#endband",
        "#bandhead\n#newpage\n#band\n#endband",
        "#bandhead\n#bandhead\n#band\n#endband",
        "#bandhead\n#band\n#bandhead\n#band\n#endband\n#endband",
        "#bandhead\n#if A = 1\n#band\n#endif\n#endband",
        "#band\n#bandhead\n#endband",
        "#keep",
        "#keep 0",
        "#keep 201",
        "#keep 2x",
    };
    for (const std::string& text : bad) {
        // The template holds a good text first, so a load that changes it before finding the error
        // is noticed. The messages are cut to 80 characters because the deepest nesting is over
        // 300000 characters long.
        ReportTemplate t = FromText("kept");
        EXPECT_THROW(t.LoadFromText(text), ReportError) << text.substr(0, 80);
        EXPECT_EQ(Texts(t.Prepare(nullptr)), std::vector<std::string>{"kept"}) << text.substr(0, 80);
    }
    EXPECT_EQ(Texts(FromText(Nested(32)).Prepare(Source({{"A", "1"}}))), std::vector<std::string>{"deep"});
    EXPECT_EQ(Texts(FromText("#columns 1 98 1\na|b|c").Prepare(nullptr)), std::vector<std::string>{"a"});
}

TEST(ReportTemplateLoad, MissingFileKeepsTheTemplateHeld)
{
    const fs::path file = TempFile("t.frf");
    // The file is in code page 1251 with \r\n line ends; the prepared texts below are UTF-8 and
    // carry no \r.
    WriteBytes(file, Utf8ToCp1251("#title Отчет\r\nМодуль [Mn], мм\r\n"));
    ReportTemplate t;
    // A missing file is an ordinary answer, false, and no exception. A path that exists but cannot
    // be read as a file, such as the directory further down, throws.
    EXPECT_FALSE(t.LoadFromFile((file.parent_path() / "none.frf").string()));
    EXPECT_TRUE(t.Empty());
    ASSERT_TRUE(t.LoadFromFile(file.string()));
    const auto vars = Source({{"Mn", "2.000"}});
    const PreparedReport first = t.Prepare(vars);
    EXPECT_EQ(Texts(first), (std::vector<std::string>{"Отчет", "Модуль 2.000, мм"}));
    EXPECT_EQ(first.Pages[0].Lines[0].Style, ReportLineStyle::Title);
    // With no file to load, the report is prepared from the template already held and equals the
    // first one.
    EXPECT_EQ(PrepareFromTemplate(t, (file.parent_path() / "none.frf").string(), vars), first);
    EXPECT_THROW(t.LoadFromFile(file.parent_path().string()), ReportError);
    EXPECT_EQ(t.Prepare(vars), first);
    fs::remove_all(file.parent_path());
}

TEST(PreparedReportFile, SaveThenLoadGivesTheSamePages)
{
    PreparedReport r;
    r.PageLines = 40;
    r.Pages.resize(2);
    r.Pages[0].Lines.push_back({ReportLineStyle::Title, {{100, 'c'}}, {"Расчет"}});
    // Tab, backslash and line breaks have a meaning in the file and must come back as text.
    // "c\\d\\t" holds a real backslash before the t, which must not turn into a tab on reading.
    // The empty last cell must survive too.
    r.Pages[0].Lines.push_back({ReportLineStyle::Text, {{50, 'l'}, {25, 'r'}, {25, 'c'}}, {"a\tb", "c\\d\\t", ""}});
    r.Pages[0].Lines.push_back({ReportLineStyle::Heading, {{100, 'l'}}, {"line\r\nbreak"}});
    // A line with no cells has to stay different from a line with one empty cell.
    r.Pages[1].Lines.push_back({ReportLineStyle::Text, {{100, 'l'}}, {}});
    const fs::path file = TempFile("saved.zrp");
    SavePreparedReport(r, file.string());
    EXPECT_EQ(LoadPreparedReport(file.string()), r);
    // This save goes over the file written above, so an existing ordinary file is replaced, and
    // nothing of the two old pages may remain.
    SavePreparedReport(PreparedReport{}, file.string());
    EXPECT_EQ(LoadPreparedReport(file.string()), PreparedReport{});
    EXPECT_THROW(SavePreparedReport(r, (file.parent_path() / "no" / "dir.zrp").string()), ReportError);
    fs::remove_all(file.parent_path());
}

TEST(PreparedReportFile, SavingRefusesWhatMayNotBeReplaced)
{
    // The name "x" is not used for a file; the call is there to create the directory.
    const fs::path dir = TempFile("x").parent_path();
    const std::string old = "old content";
    WriteBytes(dir / "readonly.frp", old);
    fs::permissions(dir / "readonly.frp", fs::perms(0444));
    // The link target is relative and is resolved from the link's own directory.
    fs::create_symlink("readonly.frp", dir / "link.frp");
    // Opening a FIFO for writing waits for a reader, so a save that simply opened its target would
    // hang here.
    ASSERT_EQ(mkfifo((dir / "fifo.frp").c_str(), 0644), 0);
    const fs::path cases[] = {dir / "readonly.frp", dir / "link.frp", dir / "fifo.frp", dir};
    PreparedReport r;
    r.Pages.resize(1);
    for (const fs::path& target : cases) {
        // Caught by hand, not with EXPECT_THROW, because the message must name the target path as
        // well.
        try {
            SavePreparedReport(r, target.string());
            ADD_FAILURE() << target << ": saved";
        } catch (const ReportError& e) {
            EXPECT_EQ(std::string(e.what()), "Не удается записать отчет в файл " + target.string());
        }
    }
    std::ifstream in(dir / "readonly.frp", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), old);
    EXPECT_EQ(fs::status(dir / "readonly.frp").permissions(), fs::perms(0444));
    EXPECT_TRUE(fs::is_symlink(dir / "link.frp"));
    EXPECT_EQ(fs::status(dir / "fifo.frp").type(), fs::file_type::fifo);
    // The three entries are the read-only file, the link and the FIFO: a refused save leaves no
    // temporary file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3);
    fs::remove_all(dir);
}

TEST(PreparedReportFile, DamagedFilesAreRefused)
{
    // A good file has the signature line, the page height, then "page" lines with their "line"
    // entries: style, columns, and the cells after tabs. Each entry breaks one of these rules. The
    // column sums are checked as in templates: 60 + 50 is over 100, and the four large widths
    // again add up to 0 in 32 bits.
    const std::string_view damaged[] = {
        "",
        "something else\npagelines 60\n",
        "ZALBO PREPARED REPORT 1\n",
        "ZALBO PREPARED REPORT 1\npagelines 0\n",
        "ZALBO PREPARED REPORT 1\npagelines 60\nline T 100l\tx\n",       // a line before any page
        "ZALBO PREPARED REPORT 1\npagelines 60\npage\nline X 100l\tx\n",
        "ZALBO PREPARED REPORT 1\npagelines 60\npage\nline T 100q\tx\n",
        "ZALBO PREPARED REPORT 1\npagelines 60\npage\nline T 100l\tx\ty\n", // more cells than columns
        "ZALBO PREPARED REPORT 1\npagelines 60\npage\nline T 100l\tbad\\q\n",
        "ZALBO PREPARED REPORT 1\npagelines 60\npage\nline T\tx\n",
        "ZALBO PREPARED REPORT 1\npagelines 60\npage\nnonsense\n",
        "ZALBO PREPARED REPORT 1\npagelines 60\npage\nline T 2147483647l 2147483647l 1l 1l\tx\n",
        "ZALBO PREPARED REPORT 1\npagelines 60\npage\nline T 60l 50l\tx\n",
    };
    const fs::path file = TempFile("damaged.zrp");
    for (std::string_view bytes : damaged) {
        WriteBytes(file, bytes);
        EXPECT_THROW(LoadPreparedReport(file.string()), ReportError) << bytes;
    }
    // Unlike a missing template, a missing prepared report is an error.
    EXPECT_THROW(LoadPreparedReport((file.parent_path() / "none.zrp").string()), ReportError);
    fs::remove_all(file.parent_path());
}

} // namespace
