#pragma once
// Slide tools: the tokens of a slide text and the search for a slide in compiled resource files
// (the 32-bit .RES format). Texts are UTF-8; the bytes of a resource file are Windows-1251.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Replaces the lines by their tokens, one token an entry. Outside a quotation a blank or a comma
// ends a token; a double quote opens a quotation and closes it only before a blank, a comma or
// the end of the line; quotes stay in their token. Afterwards each token is cut at CR LF, a lone
// CR or a lone LF, empty pieces included.
void SplitSlideTokens(std::vector<std::string>& lines);

// Where a slide lies in the bytes of one resource file; Size 0 when it is not there.
struct ResSlidePlace {
    std::uint32_t Size = 0;
    std::uint32_t Offset = 0;
};

// The entries of one resource file's bytes: the data entry of type RCDATA whose name equals the
// slide name without regard to case and whose data begin with "{DORSLD,". A numbered name never
// matches. An entry that does not move the scan on or runs past the end ends it unfound.
ResSlidePlace ScanResFiles(std::string_view fileBytes, std::string_view slideName);

// The data size of the slide in the first resource file matching the name or mask (folder, then
// a file part that may hold "*" and "?", letter case aside), files taken in name order; 0 when
// none holds it. Sets the file's name and the data offset when found.
std::uint32_t FindSlideInResFiles(std::string_view slideName, const std::string& resFileName,
    std::string& fileName, std::uint32_t& offset);

// The slide text stored at that place: its bytes up to the first NUL, never past the file's end.
std::string LoadSlideFromResFile(std::uint32_t size, std::uint32_t offset, const std::string& fileName);
