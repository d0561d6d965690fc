#pragma once
// The accuracy notation of a gear, such as "7-C" or "8-7-6-Ba": up to three accuracy grades, the
// mating type letter and the letter of the kind of backlash tolerance.

#include "calc/core/GearPairData.h"

#include <string>
#include <string_view>

struct AccuracyNotation {
    std::string Text; // the notation trimmed, as typed
    AccuracyRec Rec;  // grades and letters as parsed (letters settled only for valid grades)
    bool Valid = false;
};

AccuracyNotation ParseAccuracyNotation(std::string_view text);

// The change handler's work for the text of gear 1 or gear 2 (any gear but 1 counts as gear 2):
// a valid notation is stored in DegreeOfAccuracy_N and Accuracy_N; an invalid one changes
// nothing. The result is the validity, which the window shows by the font colour.
bool ApplyAccuracyNotation(std::string_view text, int gear);
