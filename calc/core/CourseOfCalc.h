#pragma once
// The course of the check calculation: the lines the window lists under "Ход расчета", each a
// translated message with the group code it carries, and the working values the steps hand on.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

struct CourseLine {
    int Id = 0;   // message string identifier
    int Code = 0; // group of the message
    std::string Text;
    bool operator==(const CourseLine&) const = default;
};

struct CheckRun {
    std::vector<CourseLine> Lines;
    double Db1 = 0; // base diameter of gear 1 (the window keeps it as FDb1)

    // Appends the translated message `id` with its group code.
    void Message(int id, int code);
    // The same with the "%s" places of the translated text filled in order.
    void Message(int id, int code, std::initializer_list<std::string_view> places);
    // Sets `Flag_<flag>` to the outcome of a check; a failed check adds message `id`.
    void Check(int flag, bool passed, int id, int code);
};
