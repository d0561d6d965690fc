#pragma once
// Translation of the module's Russian texts through the dictionary file of text pairs.
// Texts are UTF-8 inside; the dictionary file is Windows-1251 on disk.

#include <cstddef>
#include <string>
#include <string_view>

// Reads the dictionary; a missing or unreadable file leaves the translator without one, and so
// do a FIFO, a device and a file larger than MaxDictionaryBytes.
constexpr std::size_t MaxDictionaryBytes = 16 << 20;
void LoadDictionary(const std::string& fileName);
// Takes the dictionary from the bytes of a dictionary file.
void LoadDictionaryBytes(std::string_view bytes);
void FreeDictionary();
bool DictLoaded();
// The translated text (line breaks looked up as "||"); an unknown text comes back unchanged
// but for its "||", which become line breaks.
std::string Translate(std::string_view text);
