#pragma once
// Title of the module's message and question boxes; translated at library start.

#include <string>

extern std::string MsgCaption;
inline constexpr const char* DefaultMsgCaption = "Quarvo-DENTRA 5";
