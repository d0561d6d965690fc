/*
 * Turns a typed accuracy notation into grades and letters and, when it is valid, stores it for one
 * gear of the shared Pair. Parsing walks the characters once, pads the grades to three, then
 * settles the case of the letters and judges validity. ApplyAccuracyNotation builds on that result
 * and leaves Pair untouched when parsing says no.
 */
#include "calc/core/AccuracyNotation.h"

#include "support/core/ClipStr.h"
#include "support/core/CodePage.h"

#include <cstdint>
#include <vector>

namespace {

constexpr std::string_view MatingLetters = "HEDCBA";
constexpr std::string_view KindLetters = "hdcbaxyz";

char UpCaseLetter(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }
char LoCaseLetter(char c) { return char(LoCaseChar(char32_t(static_cast<unsigned char>(c)))); }

// The kind of backlash tolerance that goes with a mating type when only that is given. The
// standard pairs mating type E with tolerance h ("e" is no kind letter).
char DefaultKindLetter(char mating) { return mating == 'E' ? 'h' : LoCaseLetter(mating); }

bool GradeInRange(std::int32_t grade) { return grade >= 3 && grade <= 12; }

} // namespace

AccuracyNotation ParseAccuracyNotation(std::string_view text)
{
    AccuracyNotation result;
    result.Text = TrimBoth(text);
    std::string number;
    std::vector<std::int32_t> grades;
    int letters = 0;
    char first = 0, second = 0;
    // Closes the digit run read so far. A hyphen or the first letter triggers it, so digits left
    // at the end of the text never become a grade: "C-7" has no grades and is invalid.
    auto takeNumber = [&] {
        grades.push_back(StrToIntVal(number));
        number.clear();
    };
    for (char32_t c : Utf8ToU32(result.Text)) {
        if (IsDigitChar(c))
            number += char(c);
        else if (c == U'-') {
            if (!number.empty())
                takeNumber();
        } else if (IsLatinLetter(c)) {
            ++letters;
            // The first letter also ends a number, so "7C" reads like "7-C".
            if (letters == 1) {
                first = char(c);
                if (!number.empty())
                    takeNumber();
            } else if (letters == 2)
                second = char(c);
        }
    }
    // Extra grades are dropped and missing ones repeat the last given: 7 becomes 7-7-7, and 8-7
    // becomes 8-7-7.
    if (grades.size() > 3)
        grades.resize(3);
    if (grades.size() == 1)
        grades.push_back(grades[0]);
    if (grades.size() == 2)
        grades.push_back(grades[1]);

    AccuracyRec& rec = result.Rec;
    rec.Sopr = first;
    rec.Dop = second;
    // After the padding this holds just when no grade was read at all.
    if (grades.size() != 3)
        return result;
    rec.Kin = std::uint16_t(grades[0]);
    rec.Smooth = std::uint16_t(grades[1]);
    rec.Contact = std::uint16_t(grades[2]);
    // Grades outside 3 to 12 return here, with the letters still in the case they were typed.
    if (!GradeInRange(grades[0]) || !GradeInRange(grades[1]) || !GradeInRange(grades[2]))
        return result;
    // One letter implies the second: "7-c" gives C and c, "7-e" gives E and h. With no letters
    // both stay 0, which neither list contains, so the notation is invalid.
    if (letters == 1) {
        rec.Sopr = UpCaseLetter(first);
        rec.Dop = DefaultKindLetter(rec.Sopr);
    } else if (letters == 2) {
        rec.Sopr = UpCaseLetter(first);
        rec.Dop = LoCaseLetter(second);
    }
    result.Valid = MatingLetters.find(rec.Sopr) != std::string_view::npos &&
                   KindLetters.find(rec.Dop) != std::string_view::npos;
    return result;
}

bool ApplyAccuracyNotation(std::string_view text, int gear)
{
    const AccuracyNotation parsed = ParseAccuracyNotation(text);
    if (!parsed.Valid)
        return false;
    if (gear == 1) {
        Pair.DegreeOfAccuracy_1 = parsed.Text;
        Pair.Accuracy_1 = parsed.Rec;
    } else {
        Pair.DegreeOfAccuracy_2 = parsed.Text;
        Pair.Accuracy_2 = parsed.Rec;
    }
    return true;
}
