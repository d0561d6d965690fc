#pragma once
// The module's INI files (task and data files). The object reads the whole file when it is made
// and holds it as lines, so a write changes only the line it concerns and every other line
// (comments, blank lines, anything else) stays as it was. UpdateFile puts the new text in place
// of the old file in one rename, so a failed write never loses or spoils the file that was there
// (but for a file written in place, in a folder that refuses new files). Texts are UTF-8 here and
// Windows-1251 on disk.

#include "support/core/WholeFile.h"

#include <cstdint>
#include <list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The file could not be written: "Unable to write to " and the file name, then the reason on a
// line of its own.
class IniWriteError : public std::runtime_error {
public:
    IniWriteError(const std::string& fileName, const std::string& reason);
};

// The text of an INI file's bytes: UTF-8 after a UTF-8 byte-order mark (which is dropped), else
// Windows-1251.
std::string IniText(std::string_view bytes);

class IniFile {
public:
    // Files beyond this size are not read: a task file holds a few kilobytes.
    static constexpr std::size_t MaxFileBytes = 16 << 20;

    // Reads the file under the rule; a missing file reads as an empty one. An existing file that
    // could not be read (also a FIFO, a device or a folder, a file larger than MaxFileBytes, or
    // one the rule refuses) reads as an empty one too and is never written over.
    explicit IniFile(std::string fileName, FileRule rule = FileRule::FollowLinks);
    // The content `bytes` as if read from the file of that name.
    IniFile(std::string fileName, std::string_view bytes);

    const std::string& FileName() const { return FFile.FileName(); }
    // Why the file that is there could not be read; empty when it was read or is missing.
    const std::string& Unread() const { return FUnread; }

    // The platform reads a value into a buffer of 2,048 characters, its end mark included.
    static constexpr std::size_t MaxValueLength = 2047;

    // Section and key names match without regard to the letter case of Latin and Cyrillic
    // letters; the first of two sections or keys of the same name is the one found.
    // The value without blanks at either end and without a pair of enclosing quotation marks,
    // cut to MaxValueLength characters; the default when the key is missing.
    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view def) const;
    // A decimal whole number, or hexadecimal after "0x" or "$"; anything else gives the default.
    std::int32_t ReadInteger(std::string_view section, std::string_view key,
                             std::int32_t def) const;
    // The key names of the section in file order, each name once.
    std::vector<std::string> ReadSection(std::string_view section) const;
    bool SectionExists(std::string_view section) const;

    // The changes below stay in memory until UpdateFile. Once the file is indexed (one pass, at
    // the first look-up), each takes time independent of the size of the file but EraseSection,
    // which takes one pass over it.
    // Empties the content, for a file that is written anew; a file that could not be read stays
    // one that is not written over.
    void Clear();
    // An existing key keeps its line and its spelling and gets the value; a new key goes after
    // the last key of its section, a new section at the end. A line break in a name or value
    // would make lines of its own in the file, so it is refused with IniWriteError.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);
    // Removes every section of that name: its section line and all lines up to the next section.
    void EraseSection(std::string_view section);

    // The content as UpdateFile writes it: Windows-1251, CR LF after every line.
    std::string Bytes() const;
    // Writes Bytes() to a file beside it and renames that over the file, keeping its permission
    // bits (FolderFile::Replace, under the file's rule). A file of the FollowLinks rule in a
    // folder that refuses new files is written in place. On failure (also for a file that could
    // not be read, a read-only file and anything but a regular file) throws IniWriteError and
    // leaves the file as it was.
    void UpdateFile();

private:
    using Lines = std::list<std::string>;
    using Line = Lines::const_iterator;

    // The first section of a name and, from the first look-up of one of them on, the first line
    // of each of its keys, so that a look-up takes no scan of the file. Lines added to the file
    // or taken from it leave every other line where it is, so the index is kept as they are.
    struct SectionIndex {
        Line Start;              // the section line
        bool KeysIndexed = false; // the three below are taken from the file
        Line LastLine;           // the last key line, or the section line when it holds no key
        std::vector<Line> KeyLines; // the first line of each key name, in file order
        std::unordered_map<std::string, Line> Keys; // by folded name
    };

    SectionIndex* FindSection(std::string_view section) const;
    // The section's keys, indexed on first need.
    SectionIndex& Keyed(SectionIndex& section) const;
    Line FindKey(SectionIndex& section, std::string_view key) const;
    // The key line `at`, just put in, in the index of its section.
    void IndexAddedKey(SectionIndex& section, Line at);

    FolderFile FFile;
    Lines FLines;
    std::string FUnread;
    // Sections by folded name, built on the first look-up after the file was emptied.
    mutable std::unordered_map<std::string, SectionIndex> FIndex;
    mutable bool FIndexed = false;
};
