#pragma once
// Reading and writing whole files. A write never loses or spoils the file that was there: the
// new text goes to a file of its own beside it, which is then renamed over it.

#include <string>
#include <string_view>

// The whole content; false when the file cannot be opened or a read fails.
bool ReadWholeFile(const std::string& fileName, std::string& bytes);

// The file a name leads to through symbolic links (the name itself when it leads nowhere yet),
// so that a link goes on naming the file it named.
std::string FileBehindLinks(const std::string& fileName);

// Puts `bytes` in place of the file's content, keeping its permission bits; false on any failure,
// with the old file as it was and no temporary file left behind.
bool ReplaceFile(const std::string& fileName, std::string_view bytes);
