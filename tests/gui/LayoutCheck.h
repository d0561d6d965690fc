#pragma once
// The faults of a window's layout that a person would see: a control lying partly outside its
// parent, and a caption wider (or, wrapped, taller) than its control in the font it is drawn
// with, which is the substitute font. Only the named controls that are shown now are looked at,
// so a test checks each page and each state it shows.
//
//     EXPECT_THAT(LayoutProblems(window), ::testing::IsEmpty());

#include <string>
#include <vector>

class QWidget;

std::vector<std::string> LayoutProblems(const QWidget& window);
