// Any bytes read as a dictionary file, behind one line of our own made from the input: every
// line is taken, that first line translates its source in any letter case, and every text comes
// back as a whole UTF-8 text.

#include "support/core/CodePage.h"
#include "support/core/brvTranslator.h"
#include "tests/fuzz/FuzzCheck.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

bool WholeUtf8(const std::string& text) { return U32ToUtf8(Utf8ToU32(text)) == text; }

// Up to 16 bytes from `pos` on without the characters that would end the line or split it anew.
std::string Piece(std::string_view bytes, std::size_t pos, std::string_view banned)
{
    std::string piece(bytes.substr(std::min(pos, bytes.size()), 16));
    std::erase_if(piece, [&](char c) { return banned.find(c) != std::string_view::npos; });
    return piece;
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // A source holds no quote or equals sign, so that its line splits where ours does; neither
    // side holds a line end or the "||" that stands for one.
    const std::string source = Piece(bytes, 0, "\"=\r\n|"), target = Piece(bytes, 16, "\r\n|");
    LoadDictionaryBytes("\"" + source + "\"=\"" + target + "\"\r\n" + std::string(bytes));
    FUZZ_CHECK(DictLoaded());

    const std::string sourceText = Cp1251ToUtf8(source);
    FUZZ_CHECK(Translate(sourceText) == Cp1251ToUtf8(target));
    FUZZ_CHECK(Translate(FoldCaseText(sourceText)) == Cp1251ToUtf8(target));

    // Texts cut from the input at its quotes, as the lines' own sources and targets are.
    std::size_t start = 0;
    for (int n = 0; n < 64 && start <= size; ++n) {
        const std::size_t end = std::min(bytes.find('"', start), size);
        const std::string text = Cp1251ToUtf8(bytes.substr(start, end - start));
        const std::string translated = Translate(text);
        FUZZ_CHECK(WholeUtf8(translated) && Translate(text) == translated);
        start = end + 1;
    }
    FreeDictionary();
    return 0;
}
