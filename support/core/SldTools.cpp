#include "support/core/SldTools.h"

#include "support/core/CodePage.h"
#include "support/core/WholeFile.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

// A resource file holding slides is small; the limit keeps a paint from reading a huge file.
constexpr std::size_t MaxResFileBytes = 16 << 20;

bool LineBreak(char c) { return c == '\r' || c == '\n'; }

// The tokens of one line before they are cut at line breaks.
void SplitLine(std::string_view line, std::vector<std::string>& tokens)
{
    std::string token;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (!quoted && (c == ' ' || c == ',')) {
            if (!token.empty())
                tokens.push_back(std::move(token));
            token.clear();
            continue;
        }
        if (c == '"') {
            if (!quoted)
                quoted = true;
            else if (i + 1 == line.size() || line[i + 1] == ' ' || line[i + 1] == ',')
                quoted = false;
        }
        token.push_back(c);
    }
    if (!token.empty())
        tokens.push_back(std::move(token));
}

void CutAtLineBreaks(const std::string& token, std::vector<std::string>& pieces)
{
    if (std::none_of(token.begin(), token.end(), LineBreak)) {
        pieces.push_back(token);
        return;
    }
    std::size_t start = 0;
    for (std::size_t i = 0; i < token.size(); ++i) {
        if (!LineBreak(token[i]))
            continue;
        pieces.push_back(token.substr(start, i - start));
        if (token[i] == '\r' && i + 1 < token.size() && token[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    pieces.push_back(token.substr(start));
}

std::uint32_t ReadU32(std::string_view bytes, std::size_t at)
{
    std::uint32_t v = 0;
    for (int k = 3; k >= 0; --k)
        v = v << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(k)]);
    return v;
}

// The name of an RCDATA entry from its 16-bit characters (their low bytes), or false when the
// type is another one, the name is a number or it does not end inside the file.
bool RcDataName(std::string_view bytes, std::size_t entry, std::string& name)
{
    if (entry + 14 > bytes.size() || ReadU32(bytes, entry + 8) != 0x000AFFFFu)
        return false;
    // A numbered name is 0xFFFF and the number; its low bytes could spell a short name.
    if (bytes[entry + 12] == '\xFF' && bytes[entry + 13] == '\xFF')
        return false;
    std::string low;
    for (std::size_t at = entry + 12; at + 2 <= bytes.size(); at += 2) {
        const char c = bytes[at];
        if (c == '\0') {
            name = Cp1251ToUtf8(low);
            return true;
        }
        low.push_back(c);
    }
    return false;
}

// A file part of a mask: "*" any run of characters, "?" any one character, letter case aside.
bool MatchesMask(std::u32string_view name, std::u32string_view mask)
{
    std::size_t n = 0, m = 0, starMask = std::u32string_view::npos, starName = 0;
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == U'*') {
            starMask = m++;
            starName = n;
        } else if (m < mask.size() && (mask[m] == U'?' || FoldCase(mask[m]) == FoldCase(name[n]))) {
            ++m;
            ++n;
        } else if (starMask != std::u32string_view::npos) {
            m = starMask + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == U'*')
        ++m;
    return m == mask.size();
}

} // namespace

void SplitSlideTokens(std::vector<std::string>& lines)
{
    std::vector<std::string> raw;
    for (const std::string& line : lines)
        SplitLine(line, raw);
    std::vector<std::string> tokens;
    tokens.reserve(raw.size());
    for (const std::string& token : raw)
        CutAtLineBreaks(token, tokens);
    lines = std::move(tokens);
}

ResSlidePlace ScanResFiles(std::string_view fileBytes, std::string_view slideName)
{
    constexpr std::string_view Signature = "{DORSLD,";
    const std::uint64_t end = fileBytes.size();
    std::uint64_t entry = 32; // the empty entry that begins every such file
    while (entry + 8 <= end) {
        const std::uint32_t dataSize = ReadU32(fileBytes, entry);
        const std::uint32_t headerSize = ReadU32(fileBytes, entry + 4);
        const std::uint64_t data = entry + headerSize;
        const std::uint64_t next = (data + dataSize + 3) / 4 * 4;
        if (data + dataSize > end || next <= entry)
            return {};
        std::string name;
        if (dataSize >= Signature.size() && fileBytes.substr(data, Signature.size()) == Signature &&
            RcDataName(fileBytes, entry, name) && EqualNoCase(name, slideName))
            return {dataSize, static_cast<std::uint32_t>(data)};
        entry = next;
    }
    return {};
}

std::uint32_t FindSlideInResFiles(std::string_view slideName, const std::string& resFileName,
    std::string& fileName, std::uint32_t& offset)
{
    namespace fs = std::filesystem;
    const std::size_t slash = resFileName.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : resFileName.substr(0, slash + 1);
    const std::u32string mask = Utf8ToU32(resFileName.substr(slash == std::string::npos ? 0 : slash + 1));

    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), last; !error && it != last; it.increment(error)) {
        // Only plain files: reading a pipe or a device that matches the mask could wait forever.
        std::error_code kind;
        if (it->is_regular_file(kind) && MatchesMask(Utf8ToU32(it->path().filename().string()), mask))
            names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());

    for (const std::string& name : names) {
        const std::string path = slash == std::string::npos ? name : folder + name;
        std::string bytes;
        if (ReadWholeFile(path, MaxResFileBytes, bytes) != WholeFileRead::Done)
            continue;
        const ResSlidePlace place = ScanResFiles(bytes, slideName);
        if (place.Size != 0) {
            fileName = path;
            offset = place.Offset;
            return place.Size;
        }
    }
    return 0;
}

std::string LoadSlideFromResFile(std::uint32_t size, std::uint32_t offset, const std::string& fileName)
{
    std::string bytes;
    if (ReadWholeFile(fileName, MaxResFileBytes, bytes) != WholeFileRead::Done || offset >= bytes.size())
        return {};
    const std::string_view data = std::string_view(bytes).substr(offset, size);
    return std::string(data.substr(0, data.find('\0')));
}
