#pragma once
// Translation of the module's Russian texts through the dictionary file of text pairs.
// Texts are UTF-8 inside; the dictionary file is Windows-1251 on disk.

#include <string>
#include <string_view>

// Reads the dictionary; a missing or unreadable file leaves the translator without one.
void LoadDictionary(const std::string& fileName);
void FreeDictionary();
bool DictLoaded();
// The translated text (line breaks looked up as "||"); an unknown text comes back unchanged
// but for its "||", which become line breaks.
std::string Translate(std::string_view text);
