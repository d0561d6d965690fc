#pragma once
// Compiled resource files (the 32-bit .RES format) as the resource compiler writes them.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

inline void Put32(std::string& b, std::uint32_t v)
{
    for (int k = 0; k < 4; ++k)
        b.push_back(static_cast<char>(v >> (8 * k) & 0xFF));
}

inline void Put16(std::string& b, std::uint16_t v)
{
    b.push_back(static_cast<char>(v & 0xFF));
    b.push_back(static_cast<char>(v >> 8));
}

inline void Align4(std::string& b)
{
    while (b.size() % 4)
        b.push_back('\0');
}

// The empty entry that begins every such file.
inline std::string ResFile() { return std::string(32, '\0'); }

// One entry; a type or a name given as a number is 0xFFFF and the number.
inline void AddEntry(std::string& res, std::variant<std::uint16_t, std::u16string> type,
    std::variant<std::uint16_t, std::u16string> name, std::string_view data)
{
    std::string header;
    for (const auto* part : {&type, &name}) {
        if (const auto* id = std::get_if<std::uint16_t>(part)) {
            Put16(header, 0xFFFF);
            Put16(header, *id);
        } else {
            for (char16_t c : std::get<std::u16string>(*part))
                Put16(header, c);
            Put16(header, 0);
        }
    }
    Align4(header);
    Put32(header, 0);      // data version
    Put16(header, 0x1030); // memory flags
    Put16(header, 0x0419); // language
    Put32(header, 0);      // version
    Put32(header, 0);      // characteristics
    Put32(res, static_cast<std::uint32_t>(data.size()));
    Put32(res, static_cast<std::uint32_t>(header.size() + 8));
    res += header;
    res += data;
    Align4(res);
}

constexpr std::uint16_t RcData = 10;

inline void AddSlide(std::string& res, std::u16string name, std::string_view data)
{
    AddEntry(res, RcData, std::move(name), data);
}
