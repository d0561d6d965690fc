/*
 * Collects translated message lines in order and records check outcomes in Pair.
 */
#include "calc/core/CourseOfCalc.h"

#include "calc/core/GearPairData.h"
#include "calc/core/Pl_StrConst.h"

void CheckRun::Message(int id, int code) { Lines.push_back({id, code, Msg(id)}); }

void CheckRun::Message(int id, int code, std::initializer_list<std::string_view> places)
{
    Lines.push_back({id, code, FillPlaces(Msg(id), places)});
}

void CheckRun::Check(int flag, bool passed, int id, int code)
{
    // Written on success too, so an earlier failure does not linger.
    Pair.CheckFlags[flag] = passed;
    if (!passed)
        Message(id, code);
}
