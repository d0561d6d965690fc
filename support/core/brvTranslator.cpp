#include "support/core/brvTranslator.h"

#include "support/core/CodePage.h"
#include "support/core/EarlyInit.h"
#include "support/core/StrUtils.h"
#include "support/core/WholeFile.h"

#include <vector>

namespace {

bool Loaded = false;
// Parallel lists in the order of the file's lines; duplicates stay, the first one wins.
std::vector<std::string> SourceTexts ZALBO_EARLY_INIT;
std::vector<std::string> TargetTexts ZALBO_EARLY_INIT;

// The line that begins at `pos`: the bytes before the next CR with every LF dropped. The
// position moves to the byte after that CR, or to the end when there is none. So CR LF and a
// lone CR end a line, a lone LF joins the text on both sides, and the LF after a CR is the
// first byte of the next line.
std::string ReadFileLine(std::string_view bytes, std::size_t& pos)
{
    std::size_t cr = bytes.find('\r', pos);
    const std::size_t end = cr == std::string_view::npos ? bytes.size() : cr;
    std::string line;
    for (std::size_t i = pos; i < end; ++i)
        if (bytes[i] != '\n')
            line += bytes[i];
    pos = cr == std::string_view::npos ? bytes.size() : cr + 1;
    return line;
}

// Characters 2 to P−1 and P+3 to N−1 of a line, P being the position (from 1) of the first
// "=" between quotes, or 0. The first and last characters are dropped whatever they are.
void SplitLine(const std::string& line, std::string& source, std::string& target)
{
    const std::size_t n = line.size();
    const std::size_t found = line.find("\"=\"");
    const std::size_t p = found == std::string::npos ? 0 : found + 1;
    source = p > 2 ? line.substr(1, p - 2) : std::string();
    target = n > p + 3 ? line.substr(p + 2, n - p - 3) : std::string();
}

} // namespace

void LoadDictionary(const std::string& fileName)
{
    FreeDictionary();
    std::string bytes;
    if (ReadWholeFile(fileName, MaxDictionaryBytes, bytes) == WholeFileRead::Done)
        LoadDictionaryBytes(bytes);
}

void LoadDictionaryBytes(std::string_view bytes)
{
    FreeDictionary();
    Loaded = true;
    std::size_t pos = 0;
    std::string source, target;
    while (pos < bytes.size()) {
        SplitLine(ReadFileLine(bytes, pos), source, target);
        SourceTexts.push_back(Cp1251ToUtf8(source));
        TargetTexts.push_back(Cp1251ToUtf8(target));
    }
}

void FreeDictionary()
{
    Loaded = false;
    SourceTexts.clear();
    TargetTexts.clear();
}

bool DictLoaded() { return Loaded; }

std::string Translate(std::string_view text)
{
    const std::string key = ReplaceStr(text, "\r\n", "||");
    const std::string* result = &key;
    if (Loaded)
        for (std::size_t i = 0; i < SourceTexts.size(); ++i)
            if (EqualNoCase(SourceTexts[i], key)) {
                result = &TargetTexts[i];
                break;
            }
    return ReplaceStr(*result, "||", "\r\n");
}
