#pragma once
// The module's message strings (identifiers 65072..65231), each shown through the translator.

#include <initializer_list>
#include <string>
#include <string_view>

// The text as written, the dictionary key; empty for an identifier the module does not have.
std::string_view MsgSource(int id);
// The translated text of message `id`.
std::string Msg(int id);
// The "%s" places of a translated text filled in order by plain replacement.
std::string FillPlaces(std::string_view text, std::initializer_list<std::string_view> values);
