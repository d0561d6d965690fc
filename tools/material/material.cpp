// The stand-in material library. It answers the module's request by the name at position 1 of
// the current material string (Windows-1251): a name it holds gets that material, a blank name
// ("_") its first material, and any other name a refusal. Some names ask for faulty answers, so
// that the module's refusal of them can be tested: "NULL" (no answer), "SHORT" (an answer too
// short to be a material) and "EDGE15" (15 characters besides a blank, still too short); "EDGE16"
// gets an answer of 16 characters, just long enough.

#include <cstdint>
#include <string>
#include <string_view>

namespace {

struct Entry {
    std::string_view name;
    std::string_view answer;
};

// Positions 11, 14, 16 and 20 carry the bending and contact endurance limits and the
// permissible bending and contact stresses; 21..23 Sh, Sf, Mf.
constexpr Entry Materials[] = {
    {"40\xD5", "40\xD5#Steel#QT#280#1.000#2.000#0.000#0.000#0.000#0.000#500.000#0.000#0.000#630.000#0.000#"
               "290.000#0.000#0.000#0.000#580.000#1.100#1.700#6.000#0#QT#Steel#7#_#_#"},
    {"18\xD5\xC3\xD2", "18\xD5\xC3\xD2#Steel#Case#58#0.000#0.000#0.000#0.000#0.000#0.000#800.000#0.000#0.000#"
                       "1150.000#0.000#600.000#0.000#0.000#0.000#1300.000#1.200#1.550#9.000#0#_#_#0#_#_#"},
    {"45", "45#Steel#N#200#0.000#0.000#0.000#0.000#0.000#0.000#410.000#0.000#0.000#470.000#0.000#"
           "250.000#0.000#0.000#0.000#520.000#1.100#1.700#6.000#0#_#_#0#_#_#"},
};

// A plain static: freeing the library destroys it, so a caller that reads the answer after freeing
// the library reads freed memory and the sanitizers report it. (A thread_local one would keep
// the library loaded and hide that.)
std::string Answer;

} // namespace

extern "C" __attribute__((visibility("default"))) const char* EXP_material(
    double, std::uint8_t, const char* current, std::uint8_t* ok)
{
    const std::string_view text = current != nullptr ? current : "";
    const std::string_view name = text.substr(0, text.find('#'));
    *ok = 1;
    if (name == "NULL")
        return nullptr;
    for (const Entry& edge : {Entry{"SHORT", "SHORT#1#2#3#"}, Entry{"EDGE15", "EDGE15#1#2#3#45 "},
             Entry{"EDGE16", "EDGE16#1#2#3#456"}})
        if (name == edge.name) {
            Answer = edge.answer;
            return Answer.c_str();
        }
    for (const Entry& entry : Materials)
        if (name == entry.name || name == "_") {
            Answer = entry.answer;
            return Answer.c_str();
        }
    *ok = 0;
    Answer = text;
    return Answer.c_str();
}
