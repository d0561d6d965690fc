/*
 * Turns a line-based template into pages of filled-in lines, and saves and reads such pages as
 * text. LoadFromText parses the directives into a tree of nodes; Prepare has a Preparer walk that
 * tree, choosing #if branches, running bands once per row, replacing names and breaking pages.
 * PreparedReportText and ParsePreparedReport are the two directions of the saved form and must
 * change together, as must Escape and Unescape.
 */
#include "support/core/ReportEngine.h"

#include "support/core/CodePage.h"
#include "support/core/WholeFile.h"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <system_error>

namespace {

using Node = ReportTemplate::Node;

// Splits at LF and drops a CR before it. One empty last line goes, so "a\n" and "a" both give one
// line, "a\n\n" gives two, and an empty text gives none, which Emit has to allow for.
std::vector<std::string> SplitLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string line(text.substr(start, end - start));
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    if (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

// Keeps empty parts: "a||b" gives "a", "" and "b". Even an empty text gives one part, and
// ParsePreparedReport relies on that when it takes parts[0].
std::vector<std::string> Split(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find(separator, start);
        parts.emplace_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

std::string_view TrimBlanks(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// The whole text must be a number with a decimal point: "1,5" stops at the comma and is refused.
// from_chars takes no leading plus, so one is removed first. `out` counts only when the result is
// true.
bool ParseNumber(std::string_view s, double& out)
{
    s = TrimBlanks(s);
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    if (s.empty())
        return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

bool ParseWhole(std::string_view s, int& out)
{
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}

bool IsNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9'); }

[[noreturn]] void Malformed(int lineNo, const std::string& what)
{
    throw ReportError("Ошибка в шаблоне отчета, строка " + std::to_string(lineNo) + ": " + what);
}

// Every width positive and all of them together at most the whole line, summed so that no
// width, however large, can wrap the sum.
bool WidthsFit(const std::vector<ReportColumn>& columns)
{
    int left = 100;
    for (const ReportColumn& column : columns) {
        if (column.Width <= 0 || column.Width > left)
            return false;
        left -= column.Width;
    }
    return true;
}

std::vector<ReportColumn> ParseColumns(std::string_view spec, int lineNo)
{
    std::vector<ReportColumn> columns;
    std::istringstream in{std::string(spec)};
    std::string word;
    while (in >> word) {
        ReportColumn column;
        if (word.back() == 'r' || word.back() == 'c' || word.back() == 'l') {
            column.Align = word.back();
            word.pop_back();
        }
        if (!ParseWhole(word, column.Width) || column.Width <= 0)
            Malformed(lineNo, "неверная ширина колонки");
        columns.push_back(column);
    }
    if (columns.empty())
        columns.push_back(ReportColumn{});
    else if (!WidthsFit(columns))
        Malformed(lineNo, "сумма ширин колонок больше 100");
    return columns;
}

// Reads operand, sign, operand from the front, cutting `s` as it goes, and refuses a remainder.
// For `sum >= 10` it stores "sum", ">=" and "10"; whether an operand is a name, a number or a text
// is decided later, in Operand.
ReportTemplate::Condition ParseCondition(std::string_view s, int lineNo)
{
    // An operand keeps its quotes so that a text is told from a name when it is evaluated.
    auto operand = [&](std::string& out) {
        s = TrimBlanks(s);
        if (s.empty())
            Malformed(lineNo, "в условии нет операнда");
        std::size_t end;
        if (s.front() == '"') {
            end = s.find('"', 1);
            if (end == std::string_view::npos)
                Malformed(lineNo, "в условии не закрыты кавычки");
            ++end;
        } else {
            end = s.find_first_of(" \t=<>");
            if (end == std::string_view::npos)
                end = s.size();
            if (end == 0)
                Malformed(lineNo, "в условии нет операнда");
        }
        out = std::string(s.substr(0, end));
        s.remove_prefix(end);
    };
    ReportTemplate::Condition c;
    operand(c.Left);
    s = TrimBlanks(s);
    // The two-character signs come first. With "<" ahead of "<=", `a <= 5` would match "<" and
    // leave "=" where the right operand should start.
    for (std::string_view op : {"<=", ">=", "<>", "=", "<", ">"})
        if (s.starts_with(op)) {
            c.Op = op;
            s.remove_prefix(op.size());
            break;
        }
    if (c.Op.empty())
        Malformed(lineNo, "в условии нет знака сравнения");
    operand(c.Right);
    if (!TrimBlanks(s).empty())
        Malformed(lineNo, "лишний текст после условия");
    return c;
}

Node Kind(Node::NodeKind kind)
{
    Node node;
    node.Kind = kind;
    return node;
}

// Where the parser puts nodes: the template's list, an #if's choice or a band.
struct Frame {
    enum class FrameKind { Root, Then, Else, Head, Band };
    FrameKind Kind;
    std::vector<Node>* Target;
    Node* Owner;
    int LineNo;
};

// Builds one report: Run walks the nodes, Emit makes printed lines, Place puts a band's head ahead
// of a row line that opens a page, and Put adds the lines and pages. Place calls Run again for the
// head; inHead_ stops that recursion at one level. An object serves one report, since Take moves
// the result out.
class Preparer {
public:
    Preparer(const ReportVariables& variables, int pageLines) : variables_(variables)
    {
        report_.PageLines = pageLines;
    }

    // `row` is the band row whose fields are searched first for a name, null outside a band's
    // rows. `rows` is handed down through #if because a band may stand inside a choice.
    void Run(const std::vector<Node>& nodes, const ReportRows& rows, const ReportRow* row)
    {
        for (const Node& node : nodes)
            switch (node.Kind) {
            case Node::NodeKind::Line:
                Emit(node.Line, row);
                break;
            case Node::NodeKind::NewPage:
                // Only a request, carried out by the next Put. Two #newpage in a row therefore
                // make one break, and one at the end of the report leaves no empty page.
                breakPending_ = true;
                break;
            case Node::NodeKind::If:
                Run(Holds(node.Test, row) ? node.Then : node.Else, rows, row);
                break;
            case Node::NodeKind::Band:
                // The head runs before head_ is set, so its own lines are not taken for rows that
                // need a head above them. It gets no row, so its names come from the variables,
                // and it prints even when there are no rows.
                Run(node.Head, rows, nullptr);
                head_ = &node.Head;
                for (const ReportRow& r : rows)
                    Run(node.Then, rows, &r);
                head_ = nullptr;
                break;
            case Node::NodeKind::Keep:
                // Asks for a break when the next Units lines would not fit: on a page of 60 with
                // 56 used, #keep 4 stays and #keep 5 moves on.
                if (!report_.Pages.empty() && used_ + node.Units > report_.PageLines)
                    breakPending_ = true;
                break;
            }
    }

    PreparedReport Take() { return std::move(report_); }

private:
    // A field of the row hides a variable of the same name, and the first of two equal fields
    // wins. No value differs from an empty one: Substitute leaves the brackets for the first and
    // prints nothing for the second.
    std::optional<std::string> Value(std::string_view name, const ReportRow* row) const
    {
        if (row)
            for (const auto& [field, text] : *row)
                if (field == name)
                    return text;
        return variables_ ? variables_(name) : std::nullopt;
    }

    std::string Substitute(std::string_view text, const ReportRow* row) const
    {
        std::string out;
        std::size_t i = 0;
        while (i < text.size()) {
            std::size_t open = text.find('[', i);
            if (open == std::string_view::npos)
                break;
            out.append(text.substr(i, open - i));
            std::size_t end = open + 1;
            while (end < text.size() && IsNameChar(text[end]))
                ++end;
            const bool isName = end > open + 1 && IsNameStart(text[open + 1]) && end < text.size() && text[end] == ']';
            std::optional<std::string> value;
            if (isName)
                value = Value(text.substr(open + 1, end - open - 1), row);
            if (value) {
                out += *value;
                i = end + 1;
            } else {
                // Not a name with a value, so the bracket is plain text and the search goes on
                // right after it: "[[sum]]" with a sum of 5 gives "[5]".
                out += '[';
                i = open + 1;
            }
        }
        out.append(text.substr(std::min(i, text.size())));
        return out;
    }

    // ParseCondition guarantees a non-empty operand and a closing quotation mark, which front()
    // and the cut by 2 depend on. A name without a value becomes its bracketed form, "[sum]", so
    // it does not compare as empty.
    std::string Operand(const std::string& operand, const ReportRow* row) const
    {
        if (operand.front() == '"')
            return operand.substr(1, operand.size() - 2);
        double unused;
        if (ParseNumber(operand, unused))
            return operand;
        return Value(operand, row).value_or("[" + operand + "]");
    }

    bool Holds(const ReportTemplate::Condition& c, const ReportRow* row) const
    {
        const std::string left = Operand(c.Left, row), right = Operand(c.Right, row);
        double a, b;
        int order;
        // Two numbers compare by value, so "10" is above "9" and "1.0" equals "1"; otherwise the
        // bytes decide, and "10" comes before "9a". The quotes are gone by now, so a quoted number
        // counts as a number too.
        if (ParseNumber(left, a) && ParseNumber(right, b))
            order = a < b ? -1 : a > b ? 1 : 0;
        else
            order = left.compare(right) < 0 ? -1 : left == right ? 0 : 1;
        if (c.Op == "=")
            return order == 0;
        if (c.Op == "<>")
            return order != 0;
        if (c.Op == "<")
            return order < 0;
        if (c.Op == ">")
            return order > 0;
        if (c.Op == "<=")
            return order <= 0;
        return order >= 0;
    }

    // A value with line breaks makes the line as high as its tallest cell: the cells "a\nb" and
    // "c" print as "a" with "c", then "b" with an empty cell. Each printed line is placed by
    // itself, so a page may end between them.
    void Emit(const ReportLine& source, const ReportRow* row)
    {
        std::vector<std::vector<std::string>> cellLines;
        // At least 1, since SplitLines gives no lines for an empty cell and a blank template line
        // must still take up its place.
        std::size_t height = 1;
        for (const std::string& cell : source.Cells) {
            cellLines.push_back(SplitLines(Substitute(cell, row)));
            height = std::max(height, cellLines.back().size());
        }
        for (std::size_t k = 0; k < height; ++k) {
            ReportLine line{source.Style, source.Columns, {}};
            for (const auto& lines : cellLines)
                line.Cells.push_back(k < lines.size() ? lines[k] : std::string());
            Place(std::move(line));
        }
    }

    bool StartsPage(int units) const
    {
        const bool full = used_ + units > report_.PageLines;
        return report_.Pages.empty() || ((breakPending_ || full) && !report_.Pages.back().Lines.empty());
    }

    void Place(ReportLine line)
    {
        // A band's rows that run on to a new page find their head there first. The line goes
        // after that head whatever room the head left, so that a head as high as a page cannot
        // repeat itself for ever.
        if (head_ && !inHead_ && StartsPage(line.Units())) {
            // The flag sends the head's own lines past this branch. breakPending_ makes the first
            // of them open the page; if the head prints nothing, the request stays and `line`
            // itself opens it.
            inHead_ = true;
            breakPending_ = true;
            Run(*head_, {}, nullptr);
            Put(std::move(line));
            inHead_ = false;
            return;
        }
        Put(std::move(line));
    }

    void Put(ReportLine line)
    {
        if (StartsPage(line.Units())) {
            report_.Pages.emplace_back();
            used_ = 0;
        }
        breakPending_ = false;
        used_ += line.Units();
        report_.Pages.back().Lines.push_back(std::move(line));
    }

    const ReportVariables& variables_;
    PreparedReport report_;
    int used_ = 0;
    bool breakPending_ = false;
    const std::vector<Node>* head_ = nullptr; // the head of the band whose rows run
    bool inHead_ = false;                     // the head is being repeated
};

// In the saved form a tab separates cells and LF ends a record, so neither may stand raw in a
// cell. A CR at the end of the last cell would be lost in SplitLines, and the backslash is doubled
// to keep the escapes unambiguous.
std::string Escape(std::string_view s)
{
    std::string out;
    for (char c : s)
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    return out;
}

bool Unescape(std::string_view s, std::string& out)
{
    out.clear();
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        if (++i == s.size())
            return false;
        switch (s[i]) {
        case '\\': out += '\\'; break;
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        default: return false;
        }
    }
    return true;
}

constexpr std::string_view PreparedSignature = "ZALBO PREPARED REPORT 1";
// Indexed by the value of ReportLineStyle when written and turned back by position when read, so
// the order must follow the enum.
constexpr std::string_view StyleCodes = "THI"; // Text, Heading, tItle

// A template holds a few kilobytes, a prepared report some pages of text.
constexpr std::size_t MaxTemplateBytes = 1 << 20;
constexpr std::size_t MaxPreparedBytes = 16 << 20;
// Choices and bands within one another; the templates need two.
constexpr std::size_t MaxNesting = 32;

// The content of a file of the report layer; false for a missing file, and a ReportError that
// says why for a file that is there but cannot be read (`what` names its kind).
bool ReadReportFile(const std::string& fileName, std::size_t maxBytes, const std::string& what, std::string& bytes)
{
    const std::string cannot = "Не удается прочитать " + what + " " + fileName;
    switch (ReadWholeFile(fileName, maxBytes, bytes)) {
    case WholeFileRead::Done: return true;
    case WholeFileRead::Missing: return false;
    case WholeFileRead::NotRegular: throw ReportError(cannot + ": это не обычный файл");
    case WholeFileRead::TooLarge: throw ReportError(cannot + ": файл больше " + std::to_string(maxBytes >> 20) + " МБ");
    case WholeFileRead::Failed: break;
    }
    throw ReportError(cannot);
}

} // namespace

// False means that the file is missing, and the template then stays as it was. The file is
// Windows-1251; the parser and its nodes work in UTF-8.
bool ReportTemplate::LoadFromFile(const std::string& fileName)
{
    std::string bytes;
    if (!ReadReportFile(fileName, MaxTemplateBytes, "шаблон отчета", bytes))
        return false;
    LoadFromText(Cp1251ToUtf8(bytes));
    return true;
}

// Keeps a stack of open frames; new nodes go to the list of the topmost one. #if, #bandhead and
// #band push a frame, #else and a #band after #bandhead replace it, #endif and #endband pop it.
// "##" stands for a literal '#'. The result is built in local variables, so a text that throws
// leaves the template unchanged.
void ReportTemplate::LoadFromText(std::string_view text)
{
    std::vector<Node> nodes;
    int pageLines = 60;
    std::vector<ReportColumn> columns{ReportColumn{}};
    std::vector<Frame> frames{{Frame::FrameKind::Root, &nodes, nullptr, 0}};
    int lineNo = 0;
    // The name must end at a blank or at the end of the line, so "#band" does not match
    // "#bandhead".
    auto directive = [](std::string_view line, std::string_view name, std::string_view& rest) {
        if (!line.starts_with(name))
            return false;
        rest = line.substr(name.size());
        if (!rest.empty() && rest.front() != ' ' && rest.front() != '\t')
            return false;
        rest = TrimBlanks(rest);
        return true;
    };
    auto inFrame = [&frames](Frame::FrameKind kind) {
        return std::any_of(frames.begin(), frames.end(), [kind](const Frame& f) { return f.Kind == kind; });
    };
    // A band opened at its head ("#bandhead") or at its rows ("#band"); bands do not nest.
    auto openBand = [&](Frame::FrameKind kind) {
        if (inFrame(Frame::FrameKind::Band) || inFrame(Frame::FrameKind::Head))
            Malformed(lineNo, "вложенная полоса данных");
        frames.back().Target->push_back(Kind(Node::NodeKind::Band));
        // This pointer and the frame's Target point into vectors that could move their nodes when
        // they grow. They hold because the list around this node gets nothing new until the frame
        // pushed here is popped.
        Node* owner = &frames.back().Target->back();
        frames.push_back({kind, kind == Frame::FrameKind::Head ? &owner->Head : &owner->Then, owner, lineNo});
    };
    auto add = [&](ReportLineStyle style, std::string_view body, const std::vector<ReportColumn>& cols) {
        Node node;
        node.Line.Style = style;
        node.Line.Columns = cols;
        // With one column '|' is ordinary text; it separates cells only when there are two or
        // more. Missing cells are allowed, surplus ones are not.
        node.Line.Cells = cols.size() > 1 ? Split(body, '|') : std::vector<std::string>{std::string(body)};
        if (node.Line.Cells.size() > cols.size())
            Malformed(lineNo, "ячеек больше, чем колонок");
        frames.back().Target->push_back(std::move(node));
    };
    for (const std::string& raw : SplitLines(text)) {
        ++lineNo;
        std::string_view line = raw, rest;
        if (!line.starts_with('#') || line.starts_with("##")) {
            add(ReportLineStyle::Text, line.starts_with("##") ? line.substr(1) : line, columns);
        } else if (directive(line, "#rem", rest)) {
        } else if (directive(line, "#title", rest)) {
            add(ReportLineStyle::Title, rest, {ReportColumn{100, 'c'}});
        } else if (directive(line, "#head", rest)) {
            add(ReportLineStyle::Heading, rest, {ReportColumn{}});
        } else if (directive(line, "#columns", rest)) {
            // Holds for the text lines that follow in the template, whatever is chosen later: a
            // #columns inside an #if applies even when that branch is not taken.
            columns = ParseColumns(rest, lineNo);
        } else if (directive(line, "#pagelines", rest)) {
            if (!ParseWhole(rest, pageLines) || pageLines < 10 || pageLines > 200)
                Malformed(lineNo, "высота страницы должна быть от 10 до 200 строк");
        } else if (directive(line, "#newpage", rest) && rest.empty()) {
            // The head is repeated ahead of a row that opens a page, and a break in it would part
            // the two. inFrame looks through the whole stack, so an #if within the head does not
            // hide it.
            if (inFrame(Frame::FrameKind::Head))
                Malformed(lineNo, "#newpage в заголовке полосы данных");
            frames.back().Target->push_back(Kind(Node::NodeKind::NewPage));
        } else if (directive(line, "#keep", rest)) {
            Node node = Kind(Node::NodeKind::Keep);
            if (!ParseWhole(rest, node.Units) || node.Units < 1 || node.Units > 200)
                Malformed(lineNo, "#keep: число строк должно быть от 1 до 200");
            frames.back().Target->push_back(std::move(node));
        } else if (directive(line, "#if", rest)) {
            if (frames.size() > MaxNesting)
                Malformed(lineNo, "вложенность глубже " + std::to_string(MaxNesting));
            Node node;
            node.Kind = Node::NodeKind::If;
            node.Test = ParseCondition(rest, lineNo);
            frames.back().Target->push_back(std::move(node));
            Node* owner = &frames.back().Target->back();
            frames.push_back({Frame::FrameKind::Then, &owner->Then, owner, lineNo});
        } else if (directive(line, "#else", rest) && rest.empty()) {
            if (frames.back().Kind != Frame::FrameKind::Then)
                Malformed(lineNo, "#else без #if");
            Node* owner = frames.back().Owner;
            // The frame is replaced, not added, so one #endif closes both branches; a second #else
            // finds Else on top and is refused.
            frames.back() = {Frame::FrameKind::Else, &owner->Else, owner, lineNo};
        } else if (directive(line, "#endif", rest) && rest.empty()) {
            if (frames.back().Kind != Frame::FrameKind::Then && frames.back().Kind != Frame::FrameKind::Else)
                Malformed(lineNo, "#endif без #if");
            frames.pop_back();
        } else if (directive(line, "#bandhead", rest) && rest.empty()) {
            openBand(Frame::FrameKind::Head);
        } else if (directive(line, "#band", rest) && rest.empty()) {
            if (frames.back().Kind == Frame::FrameKind::Head) {
                Node* owner = frames.back().Owner;
                frames.back() = {Frame::FrameKind::Band, &owner->Then, owner, lineNo};
            } else {
                openBand(Frame::FrameKind::Band);
            }
        } else if (directive(line, "#endband", rest) && rest.empty()) {
            if (frames.back().Kind != Frame::FrameKind::Band)
                Malformed(lineNo, "#endband без #band");
            frames.pop_back();
        } else {
            Malformed(lineNo, "неизвестная директива");
        }
    }
    if (frames.size() > 1) {
        const Frame::FrameKind open = frames.back().Kind;
        Malformed(frames.back().LineNo, open == Frame::FrameKind::Band   ? "нет #endband"
                                        : open == Frame::FrameKind::Head ? "нет #band"
                                                                         : "нет #endif");
    }
    nodes_ = std::move(nodes);
    pageLines_ = pageLines;
}

PreparedReport ReportTemplate::Prepare(const ReportVariables& variables, const ReportRows& rows) const
{
    Preparer preparer(variables, pageLines_);
    preparer.Run(nodes_, rows, nullptr);
    return preparer.Take();
}

// A missing file is no error here: the content `report` already holds is used. A file that is
// there but unreadable or malformed throws, and a template that was loaded stays in `report` after
// the call.
PreparedReport PrepareFromTemplate(ReportTemplate& report, const std::string& fileName,
                                   const ReportVariables& variables, const ReportRows& rows)
{
    report.LoadFromFile(fileName);
    return report.Prepare(variables, rows);
}

// After the signature and the page height come "page" and that page's "line" records. A record
// reads `line T 70l 30r`, then a tab and the escaped text for each cell.
std::string PreparedReportText(const PreparedReport& report)
{
    std::string text(PreparedSignature);
    text += "\npagelines " + std::to_string(report.PageLines) + "\n";
    for (const ReportPage& page : report.Pages) {
        text += "page\n";
        for (const ReportLine& line : page.Lines) {
            text += "line ";
            text += StyleCodes[static_cast<std::size_t>(line.Style)];
            for (const ReportColumn& c : line.Columns) {
                text += ' ';
                text += std::to_string(c.Width);
                text += c.Align;
            }
            for (const std::string& cell : line.Cells) {
                text += '\t';
                text += Escape(cell);
            }
            text += "\n";
        }
    }
    return text;
}

void SavePreparedReport(const PreparedReport& report, const std::string& fileName)
{
    if (!ReplaceFile(fileName, PreparedReportText(report)))
        throw ReportError("Не удается записать отчет в файл " + fileName);
}

PreparedReport LoadPreparedReport(const std::string& fileName)
{
    std::string bytes;
    if (!ReadReportFile(fileName, MaxPreparedBytes, "файл отчета", bytes))
        throw ReportError("Не удается прочитать файл отчета " + fileName);
    return ParsePreparedReport(bytes, fileName);
}

// Checks each record before it is used, so a damaged file gives a ReportError and no half-read
// report. `fileName` serves the message only.
PreparedReport ParsePreparedReport(std::string_view bytes, const std::string& fileName)
{
    const std::vector<std::string> lines = SplitLines(bytes);
    const std::string damaged = "Файл " + fileName + " не является сохраненным отчетом или поврежден";
    if (lines.size() < 2 || lines[0] != PreparedSignature || !lines[1].starts_with("pagelines "))
        throw ReportError(damaged);
    PreparedReport report;
    if (!ParseWhole(std::string_view(lines[1]).substr(10), report.PageLines) || report.PageLines < 10 ||
        report.PageLines > 200)
        throw ReportError(damaged);
    for (std::size_t i = 2; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        if (l == "page") {
            report.Pages.emplace_back();
            continue;
        }
        if (!l.starts_with("line ") || l.size() < 6 || report.Pages.empty())
            throw ReportError(damaged);
        const std::size_t style = StyleCodes.find(l[5]);
        if (style == std::string_view::npos)
            throw ReportError(damaged);
        // Part 0 holds the widths and the rest are the cells: " 70l 30r", "Name" and "5" give two
        // columns and two cells. An escaped tab inside a cell does not split it.
        std::vector<std::string> parts = Split(std::string_view(l).substr(6), '\t');
        ReportLine line;
        line.Style = static_cast<ReportLineStyle>(style);
        line.Columns.clear();
        std::istringstream widths(parts[0]);
        std::string word;
        while (widths >> word) {
            ReportColumn c;
            c.Align = word.back();
            word.pop_back();
            if ((c.Align != 'l' && c.Align != 'r' && c.Align != 'c') || !ParseWhole(word, c.Width) || c.Width <= 0)
                throw ReportError(damaged);
            line.Columns.push_back(c);
        }
        line.Cells.resize(parts.size() - 1);
        for (std::size_t k = 1; k < parts.size(); ++k)
            if (!Unescape(parts[k], line.Cells[k - 1]))
                throw ReportError(damaged);
        // The same rule as for a template line: fewer cells than columns pass, more do not, and
        // the widths together may not exceed 100.
        if (line.Columns.empty() || !WidthsFit(line.Columns) || line.Cells.size() > line.Columns.size())
            throw ReportError(damaged);
        report.Pages.back().Lines.push_back(std::move(line));
    }
    return report;
}
