#pragma once
// The module's report layer: report templates in a text format of our own, their preparation
// into pages through a variable call-back, and the file format of prepared reports.
//
// A template is Windows-1251 text, one line a line of the report. A line that starts with "#"
// is a directive:
//   #pagelines N         height of a page in line units (default 60; a title takes 2 units)
//   #title TEXT          a title line; #head TEXT a heading line; "##" starts a text line "#"
//   #columns W1 W2 ...   column widths in percent of the line for the text lines that follow,
//                        100 at most together; a width followed by "r" or "c" is right-aligned
//                        or centred; no widths: one column. The cells of a text line are
//                        separated by "|" (with one column a "|" is printed as it stands).
//   #band ... #endband   the lines between are repeated once per data row
//   #bandhead ... #band  the lines between head the band: printed once before its rows and
//                        again at the top of every further page the rows run on to
//   #keep N              the next N line units stay on one page: with fewer left on this one,
//                        the next line starts a new page
//   #if A OP B, #else, #endif   a conditional choice (may nest: 32 choices and bands deep at
//                        most); A and B are a variable name, a number or a "text"; OP is
//                        = <> < > <= >=; two numbers compare as numbers, anything else as texts
//   #newpage             the following lines start a new page
//   #rem TEXT            a remark, not printed
// Every other line is text. "[Name]" in a text is replaced by the variable's value: inside a
// band a field of the row comes first, then the call-back; a name the call-back does not know
// stays as it stands, brackets included. A value with line breaks continues on further lines.

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A template or a prepared report file that cannot be read or is malformed.
class ReportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The value of a report variable by its exact name; nullopt for a name it does not know.
using ReportVariables = std::function<std::optional<std::string>(std::string_view)>;
// One data row: (field name, text) pairs.
using ReportRow = std::vector<std::pair<std::string, std::string>>;
using ReportRows = std::vector<ReportRow>;

enum class ReportLineStyle : std::uint8_t { Text, Heading, Title };

struct ReportColumn {
    int Width = 100;  // percent of the line
    char Align = 'l'; // 'l', 'r' or 'c'
    bool operator==(const ReportColumn&) const = default;
};

struct ReportLine {
    ReportLineStyle Style = ReportLineStyle::Text;
    std::vector<ReportColumn> Columns{ReportColumn{}};
    std::vector<std::string> Cells;
    // Height in line units.
    int Units() const { return Style == ReportLineStyle::Title ? 2 : 1; }
    bool operator==(const ReportLine&) const = default;
};

struct ReportPage {
    std::vector<ReportLine> Lines;
    bool operator==(const ReportPage&) const = default;
};

struct PreparedReport {
    int PageLines = 60;
    std::vector<ReportPage> Pages;
    bool operator==(const PreparedReport&) const = default;
};

class ReportTemplate {
public:
    // Reads a template file. A file that does not exist is not loaded: false, and the template
    // held before stays. A file that exists but cannot be read (also a FIFO, a device, a folder
    // or a file of more than 1 MB) or is malformed throws ReportError, and the template held
    // before stays as well.
    bool LoadFromFile(const std::string& fileName);
    // Takes the template from UTF-8 text; throws ReportError on a malformed one.
    void LoadFromText(std::string_view text);
    bool Empty() const { return nodes_.empty(); }
    // The pages of the template with every variable asked for; an empty template gives none.
    PreparedReport Prepare(const ReportVariables& variables, const ReportRows& rows = {}) const;

    struct Condition {
        std::string Left, Op, Right;
    };
    struct Node {
        enum class NodeKind : std::uint8_t { Line, NewPage, If, Band, Keep };
        NodeKind Kind = NodeKind::Line;
        ReportLine Line;            // Line: cells still holding their variables
        Condition Test;             // If
        std::vector<Node> Then, Else; // If: the two choices; Band: Then is the band
        std::vector<Node> Head;       // Band: the lines that head it
        int Units = 0;                // Keep
    };

private:
    int pageLines_ = 60;
    std::vector<Node> nodes_;
};

// Loads the template (a missing file keeps the one held) and prepares it.
PreparedReport PrepareFromTemplate(ReportTemplate& report, const std::string& fileName,
                                   const ReportVariables& variables, const ReportRows& rows = {});

// Prepared reports in a file of our own (UTF-8, so that no character of a page is lost).
// Saving writes a temporary file beside the target and renames it, and refuses a read-only file
// as the task file writer does; both throw ReportError.
void SavePreparedReport(const PreparedReport& report, const std::string& fileName);
PreparedReport LoadPreparedReport(const std::string& fileName);
// The file's text, and the report a file's bytes hold (`fileName` names it in the message).
std::string PreparedReportText(const PreparedReport& report);
PreparedReport ParsePreparedReport(std::string_view bytes, const std::string& fileName);
