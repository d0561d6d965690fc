/*
 * Turns CSV text into the bytes of a dBase III table in two steps. ParseDbfSource cuts the text
 * into lines, reads the first line that is not blank as field definitions, then checks and
 * converts the cells of the others. DbfImage lays out the header, the field descriptors and the
 * fixed-width records in one string. The steps share only DbfSource, whose rows hold one cell per
 * field with text already in CP866; DbfImage relies on both. Bad input ends either step with
 * DbfWriteError, so a partial image is not returned.
 */
#include "tools/dbfwrite/DbfWrite.h"

#include "support/core/CodePage.h"

#include <charconv>

namespace {

std::string LineError(std::size_t line, const std::string& what)
{
    return "line " + std::to_string(line) + ": " + what;
}

DbfFieldDef ParseFieldDef(const std::string& cell, std::size_t line)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Empty parts are kept: "A:N:5:" gives four parts and is refused further down, because its
    // empty decimals are not a number.
    for (std::size_t colon; (colon = cell.find(':', start)) != std::string::npos; start = colon + 1)
        parts.push_back(cell.substr(start, colon - start));
    parts.push_back(cell.substr(start));
    if (parts.size() < 3 || parts.size() > 4)
        throw DbfWriteError(LineError(line, "field definition NAME:TYPE:LENGTH[:DECIMALS] expected: " + cell));
    DbfFieldDef def;
    def.Name = parts[0];
    // Ten characters leave at least one zero byte in the 11 bytes that DbfImage has for a name.
    if (def.Name.empty() || def.Name.size() > 10)
        throw DbfWriteError(LineError(line, "field name of 1 to 10 characters expected: " + cell));
    if (parts[1] != "C" && parts[1] != "N")
        throw DbfWriteError(LineError(line, "field type C or N expected: " + cell));
    def.Type = parts[1][0];
    // The whole text must be an integer within low..high. from_chars accepts neither leading
    // blanks nor a plus sign, and comparing `end` refuses a tail as in "8x". Both upper limits
    // used below fit in a byte, so the cast loses nothing.
    auto number = [&](const std::string& text, int low, int high) {
        int value = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
            throw DbfWriteError(LineError(line, "bad length or decimals: " + cell));
        return static_cast<std::uint8_t>(value);
    };
    def.Length = number(parts[2], 1, 254);
    if (parts.size() == 4)
        def.Decimals = number(parts[3], 0, 15);
    return def;
}

// Blank, or a decimal number: an optional sign, digits, an optional point and digits.
bool IsNumberCell(std::string_view cell)
{
    if (cell.empty())
        return true;
    std::size_t i = cell[0] == '-' || cell[0] == '+' ? 1 : 0;
    std::size_t digits = 0;
    for (; i < cell.size() && cell[i] >= '0' && cell[i] <= '9'; ++i)
        ++digits;
    if (i < cell.size() && cell[i] == '.')
        for (++i; i < cell.size() && cell[i] >= '0' && cell[i] <= '9'; ++i)
            ++digits;
    // "-.5" and "5." pass; "-" and "." have no digit, and "1e3" stops at the letter.
    return digits > 0 && i == cell.size();
}

// Overwrites `width` bytes in place, lowest first, so the image must already reach that far. The
// value 97 in two bytes becomes 61 00 in hexadecimal.
void PutLE(std::string& image, std::size_t at, std::uint32_t value, int width)
{
    for (int i = 0; i < width; ++i)
        image[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

}

std::vector<std::string> SplitCsvLine(std::string_view line)
{
    // One cell exists from the start and each comma outside quotes opens another, so "a," gives
    // "a" and an empty cell.
    std::vector<std::string> cells(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // The doubled quote has to be tested before the closing one, and the extra step passes
            // over its second half.
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                cells.back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                cells.back() += c;
            }
        } else if (c == '"') {
            // A quote switches the mode anywhere in a cell, so ab"c,d" is the single cell abc,d.
            quoted = true;
        } else if (c == ',') {
            cells.emplace_back();
        } else {
            cells.back() += c;
        }
    }
    return cells;
}

DbfSource ParseDbfSource(std::string_view csv)
{
    DbfSource source;
    std::size_t lineNo = 0;
    bool header = true;
    while (!csv.empty()) {
        // Lines are cut before quotes are looked at, so a quoted cell cannot hold a line break.
        // The last line may lack its '\n'.
        const std::size_t eol = csv.find('\n');
        std::string_view line = csv.substr(0, eol);
        csv = eol == std::string_view::npos ? std::string_view() : csv.substr(eol + 1);
        // Blank lines are counted too, which keeps the numbers in error messages equal to those of
        // the source.
        ++lineNo;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty())
            continue;
        std::vector<std::string> cells = SplitCsvLine(line);
        if (header) {
            for (const std::string& cell : cells)
                source.Fields.push_back(ParseFieldDef(cell, lineNo));
            header = false;
            continue;
        }
        if (cells.size() != source.Fields.size())
            throw DbfWriteError(LineError(lineNo, std::to_string(source.Fields.size()) + " cells expected, " +
                                                      std::to_string(cells.size()) + " found"));
        for (std::size_t k = 0; k < cells.size(); ++k) {
            // After this step DbfImage measures the bytes it will really write: a Cyrillic letter
            // takes two bytes in UTF-8 but one in CP866.
            if (source.Fields[k].Type == 'C')
                cells[k] = Utf8ToCp866(cells[k]);
            else if (!IsNumberCell(cells[k]))
                throw DbfWriteError(LineError(lineNo, "field " + source.Fields[k].Name + ": \"" + cells[k] +
                                                          "\" is not a number"));
        }
        source.Rows.push_back(std::move(cells));
    }
    // Still set when the text is empty or has only blank lines. A header without records is
    // accepted.
    if (header)
        throw DbfWriteError("the source has no header line");
    return source;
}

std::string DbfImage(const DbfSource& source)
{
    if (source.Fields.size() > 50)
        throw DbfWriteError("more than 50 fields");
    // The 1 stands for the mark byte before each record; fields of length 10 and 5 give 16.
    std::size_t recordSize = 1;
    for (const DbfFieldDef& f : source.Fields)
        recordSize += f.Length;
    if (recordSize > 0xFFFF)
        throw DbfWriteError("record longer than 65535 bytes");
    const std::size_t headerSize = 32 + 32 * source.Fields.size() + 1;

    std::string image(headerSize, '\0');
    image[0] = 0x03;
    image[1] = 126; // date of the last change: 2026-01-01, fixed so that builds are reproducible
    image[2] = 1;
    image[3] = 1;
    PutLE(image, 4, static_cast<std::uint32_t>(source.Rows.size()), 4);
    PutLE(image, 8, static_cast<std::uint32_t>(headerSize), 2);
    PutLE(image, 10, static_cast<std::uint32_t>(recordSize), 2);
    image[29] = 0x26; // language driver: code page 866
    for (std::size_t k = 0; k < source.Fields.size(); ++k) {
        const DbfFieldDef& f = source.Fields[k];
        const std::size_t at = 32 + 32 * k;
        // Replaces as many bytes as it inserts, so the header keeps its size and the rest of the
        // name stays zero.
        image.replace(at, f.Name.size(), f.Name);
        image[at + 11] = f.Type;
        image[at + 16] = static_cast<char>(f.Length);
        image[at + 17] = static_cast<char>(f.Decimals);
    }
    image[headerSize - 1] = 0x0D;

    for (std::size_t r = 0; r < source.Rows.size(); ++r) {
        // A blank in the mark byte means that the record is not deleted.
        image += ' ';
        for (std::size_t k = 0; k < source.Fields.size(); ++k) {
            const DbfFieldDef& f = source.Fields[k];
            const std::string& value = source.Rows[r][k];
            // Must come before the padding is computed, since the unsigned subtraction would wrap
            // for a longer value.
            if (value.size() > f.Length)
                throw DbfWriteError("record " + std::to_string(r + 1) + ", field " + f.Name + ": \"" + value +
                                    "\" is longer than " + std::to_string(f.Length));
            const std::string pad(f.Length - value.size(), ' ');
            image += f.Type == 'N' ? pad + value : value + pad;
        }
    }
    image += '\x1A';
    return image;
}
