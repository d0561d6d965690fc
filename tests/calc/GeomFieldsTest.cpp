/*
 * Checks that a module value is matched to list items by number, taking the first of equal items
 * and giving no index when none matches.
 */
#include "calc/core/GeomFields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(TaskModuleItem, FirstItemOfTheSameValue)
{
    const std::vector<std::string> items{"1.000", "1.125", "2.000", "2.500", " 2.50 ", "10.00"};
    EXPECT_EQ(MnItemIndex(items, 2), 2);
    EXPECT_EQ(MnItemIndex(items, 2.5), 3);
    EXPECT_EQ(MnItemIndex(items, 1.125), 1);
    EXPECT_EQ(MnItemIndex(items, 10), 5);
    EXPECT_EQ(MnItemIndex(items, 0), std::nullopt);
    EXPECT_EQ(MnItemIndex(items, 2.25), std::nullopt);
}

} // namespace
