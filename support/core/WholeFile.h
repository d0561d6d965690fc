#pragma once
// Reading and writing whole files. A read takes regular files only, up to a size limit that the
// reader sets for its kind of file, so that a FIFO, a device or a huge file neither blocks it nor
// fills the memory. A write never loses or spoils the file that was there: the new text goes to a
// file of its own beside it, which is then renamed over it.

#include <cstddef>
#include <string>
#include <string_view>

enum class WholeFileRead {
    Done,
    Missing,    // no file of that name
    NotRegular, // a folder, a FIFO, a device, a socket
    TooLarge,   // larger than the limit
    Failed,     // it could not be opened or a read failed
};

// The whole content of a regular file of at most `maxBytes` bytes; on any other outcome `bytes`
// is left empty.
WholeFileRead ReadWholeFile(const std::string& fileName, std::size_t maxBytes, std::string& bytes);

// The file a name leads to through symbolic links (the name itself when it leads nowhere yet),
// so that a link goes on naming the file it named.
std::string FileBehindLinks(const std::string& fileName);

// Puts `bytes` in place of the file's content, keeping its permission bits; false on any failure,
// with the old file as it was and no temporary file left behind. A file without a write
// permission bit, one this process may not write, and anything but a regular file are refused:
// renaming over them would replace what may not be written.
bool ReplaceFile(const std::string& fileName, std::string_view bytes);
