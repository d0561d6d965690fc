#pragma once
// The module's INI files (task and data files). The object reads the whole file when it is made
// and holds it as lines, so a write changes only the line it concerns and every other line
// (comments, blank lines, anything else) stays as it was. UpdateFile puts the new text in place
// of the old file in one rename, so a failed write never loses or spoils the file that was there.
// Texts are UTF-8 here and Windows-1251 on disk.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The file could not be written: "Unable to write to " and the file name.
class IniWriteError : public std::runtime_error {
public:
    explicit IniWriteError(const std::string& fileName);
};

// Refuses a file name that is a symbolic link another user owns: a fixed name in a shared
// folder (the temporary task file) must not let that user point a write at a file of ours.
// Throws IniWriteError naming the file. The task files' writers call it before they write.
void RefuseForeignLink(const std::string& fileName);

class IniFile {
public:
    // Files beyond this size are not read: a task file holds a few kilobytes.
    static constexpr std::size_t MaxFileBytes = 16 << 20;

    // Reads the file; a missing or unreadable file reads as an empty one. An existing file that
    // could not be read (also a FIFO, a device or a folder, or a file larger than MaxFileBytes)
    // is not written over, unless Clear starts it anew.
    explicit IniFile(std::string fileName);
    // The content `bytes` as if read from the file of that name.
    IniFile(std::string fileName, std::string_view bytes);

    const std::string& FileName() const { return FFileName; }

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

    // The changes below stay in memory until UpdateFile.
    // Empties the content, for a file that is written anew.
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
    // bits. On failure (also for a file that could not be read, a read-only file and anything
    // but a regular file) throws IniWriteError and leaves the file as it was.
    void UpdateFile() const;

private:
    // The first section of a name with the first line of each of its keys, so that a look-up
    // takes no scan of the file.
    struct SectionIndex {
        std::size_t Line = 0;        // the section line
        std::size_t End = 0;         // the next section line, or the number of lines
        std::size_t LastKeyLine = 0; // 0 when the section holds no key
        std::vector<std::size_t> KeyLines; // the first line of each key name, in file order
        std::unordered_map<std::string, std::size_t> Keys; // by folded name
    };

    const SectionIndex* FindSection(std::string_view section) const;
    std::size_t FindKey(const SectionIndex& section, std::string_view key) const;
    void Changed() { FIndexed = false; }

    std::string FFileName;
    std::vector<std::string> FLines;
    bool FUnread = false;
    // Sections by folded name, built on the first look-up after a change.
    mutable std::unordered_map<std::string, SectionIndex> FIndex;
    mutable bool FIndexed = false;
};
