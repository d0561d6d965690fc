#include "calc/core/AccuracyNotation.h"

#include <gtest/gtest.h>

namespace {

struct NotationCase {
    const char* text;
    std::uint16_t kin, smooth, contact;
    char sopr, dop;
    bool valid;
};

TEST(AccuracyNotation, ParsesGradesAndLetters)
{
    const NotationCase cases[] = {
        {"7-C", 7, 7, 7, 'C', 'c', true},
        {"8-7-6-Ba", 8, 7, 6, 'B', 'a', true},
        {"7-6-C", 7, 6, 6, 'C', 'c', true},
        {"7C", 7, 7, 7, 'C', 'c', true},
        {"7-cA", 7, 7, 7, 'C', 'a', true},
        {"7-h", 7, 7, 7, 'H', 'h', true},
        {"7-6", 7, 7, 7, 0, 0, false}, // the pending 6 is dropped; no letter
        {"7-F", 7, 7, 7, 'F', 'f', false},
        {"7-Ce", 7, 7, 7, 'C', 'e', false},
        {"13-C", 13, 13, 13, 'C', 0, false}, // letters are settled only for valid grades
        // A single mating letter E goes with the kind letter h.
        {"7-E", 7, 7, 7, 'E', 'h', true},
        {"7-e", 7, 7, 7, 'E', 'h', true},
        {"7-Ex", 7, 7, 7, 'E', 'x', true},
        {"7-Ee", 7, 7, 7, 'E', 'e', false},
        {"7-Cca", 7, 7, 7, 'C', 'c', true}, // three letters: taken as typed
        {"7-cca", 7, 7, 7, 'c', 'c', false},
        {"7-C8-", 7, 8, 8, 'C', 'c', true},
        {"1 2-C", 12, 12, 12, 'C', 'c', true}, // a blank does not end the number
        {"", 0, 0, 0, 0, 0, false},
        {"Cb", 0, 0, 0, 'C', 'b', false},
        {"2-C", 2, 2, 2, 'C', 0, false},
        {"12-C", 12, 12, 12, 'C', 'c', true},
        {"012-C", 12, 12, 12, 'C', 'c', true},
        {"  8-B \t", 8, 8, 8, 'B', 'b', true},
        {"9-8-7-6-5-D", 9, 8, 7, 'D', 'd', true},
        {"--7--C", 7, 7, 7, 'C', 'c', true},
        {"7-Сc", 7, 7, 7, 'C', 'c', true}, // the Cyrillic «С» is skipped: one Latin letter
        {"7-6-5-A", 7, 6, 5, 'A', 'a', true},
        {"7-6-Z", 7, 6, 6, 'Z', 'z', false},
        {"7-Az", 7, 7, 7, 'A', 'z', true},
    };
    for (const NotationCase& c : cases) {
        const AccuracyNotation a = ParseAccuracyNotation(c.text);
        EXPECT_EQ(a.Rec.Kin, c.kin) << c.text;
        EXPECT_EQ(a.Rec.Smooth, c.smooth) << c.text;
        EXPECT_EQ(a.Rec.Contact, c.contact) << c.text;
        if (c.valid || c.sopr != 0) {
            EXPECT_EQ(a.Rec.Sopr, c.sopr) << c.text;
            EXPECT_EQ(a.Rec.Dop, c.dop) << c.text;
        }
        EXPECT_EQ(a.Valid, c.valid) << c.text;
    }
}

TEST(AccuracyNotation, StoresOnlyValidNotationsOfItsGear)
{
    ResetGearPairData();
    EXPECT_TRUE(ApplyAccuracyNotation("  7-c ", 1));
    EXPECT_EQ(Pair.DegreeOfAccuracy_1, "7-c"); // trimmed, not normalised
    EXPECT_EQ(Pair.Accuracy_1, (AccuracyRec{7, 7, 7, 'C', 'c'}));
    EXPECT_TRUE(ApplyAccuracyNotation("8-7-6-Ba", 2));
    EXPECT_EQ(Pair.Accuracy_2, (AccuracyRec{8, 7, 6, 'B', 'a'}));

    // An invalid text keeps the last valid notation of that gear and leaves the other alone.
    EXPECT_FALSE(ApplyAccuracyNotation("13-C", 2));
    EXPECT_EQ(Pair.DegreeOfAccuracy_2, "8-7-6-Ba");
    EXPECT_EQ(Pair.Accuracy_2, (AccuracyRec{8, 7, 6, 'B', 'a'}));
    EXPECT_EQ(Pair.Accuracy_1, (AccuracyRec{7, 7, 7, 'C', 'c'}));

    // Before any valid notation the record stays at zeros.
    ResetGearPairData();
    EXPECT_FALSE(ApplyAccuracyNotation("7-F", 1));
    EXPECT_EQ(Pair.Accuracy_1, AccuracyRec{});
    EXPECT_EQ(Pair.DegreeOfAccuracy_1, "");
}

} // namespace
