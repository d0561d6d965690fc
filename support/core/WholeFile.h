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

// Why a file could not be read, as the boxes say it (translated); empty for Done.
std::string WholeFileReadText(WholeFileRead read);

// The whole content of a regular file of at most `maxBytes` bytes; on any other outcome `bytes`
// is left empty.
WholeFileRead ReadWholeFile(const std::string& fileName, std::size_t maxBytes, std::string& bytes);

// The file a name leads to through symbolic links (the name itself when it leads nowhere yet),
// so that a link goes on naming the file it named.
std::string FileBehindLinks(const std::string& fileName);

// Puts `bytes` in place of the file's content, keeping its permission bits; false on any failure,
// with the old file as it was and no temporary file left behind. A file without a write
// permission bit, one this process may not write, anything but a regular file and a symbolic
// link of another user are refused: renaming over them would replace what may not be written.
bool ReplaceFile(const std::string& fileName, std::string_view bytes);

// Whose file a name may lead to.
enum class FileRule {
    // A file of the user's choosing (a host's task file, a data file): a symbolic link is
    // followed to the file it names unless another user owns the link, the file may belong to
    // another user who lets this one write it, and a rewrite keeps its permission bits.
    FollowLinks,
    // A fixed name in a folder that other users may write (the temporary task file): the name
    // itself is the file, never resolved; only a regular file of the user's own is read or
    // replaced, and the new file is the user's alone (mode 0600).
    OwnFile,
    // As OwnFile, in a folder that must be the user's own and closed to everyone else, made so
    // (mode 0700) when it is missing; a folder that fails that check is never used.
    OwnFileInPrivateFolder,
};

// A file and the folder it lies in. The folder is opened at the first step and every step after
// it goes to the file relative to that folder, so that a name swapped meanwhile (a link put in
// place of the file) cannot lead a step anywhere else.
class FolderFile {
public:
    FolderFile(std::string fileName, FileRule rule);
    ~FolderFile();
    FolderFile(const FolderFile&) = delete;
    FolderFile& operator=(const FolderFile&) = delete;

    const std::string& FileName() const { return FFileName; }

    // As ReadWholeFile, the rule's checks included (OwnFile: a link, another user's file and
    // anything but a regular file are not read, and not opened). A FIFO never blocks the read.
    // On an outcome other than Done and Missing, `reason` says why (WholeFileReadText, or the
    // system's error text).
    WholeFileRead Read(std::size_t maxBytes, std::string& bytes, std::string& reason);

    enum class InPlace {
        Never,
        // When the folder refuses a new file, a file of the FollowLinks rule that may be written
        // is written in place: its new size reserved first, so that a full disk fails before
        // the old bytes change, then written and flushed to disk.
        WhenFolderRefuses,
    };
    // Puts `bytes` in place of the file's content in one rename, as ReplaceFile, under the rule;
    // empty on success, else why not (the system's error text, or the check that refused it),
    // with the old file as it was.
    std::string Replace(std::string_view bytes, InPlace inPlace);

private:
    // 0 once the folder is open, else the system's error number (ENOENT: there is none), with
    // `reason` saying why.
    int OpenFolder(bool forWriting, std::string& reason);
    std::string WriteInPlace(std::string_view bytes);

    std::string FFileName;
    FileRule FRule;
    std::string FFolderName, FName; // the folder and the name within it
    int FFolder = -1;
    bool FForeignLink = false; // FollowLinks: the name is a symbolic link of another user
};
