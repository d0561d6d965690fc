/*
 * Reads the module from its text and finds the list item that equals it as a number, not as text.
 */
#include "calc/core/GeomFields.h"

#include "support/core/ClipStr.h"

double GeomFields::Mn() const { return StrToFloatVal(MnText); }

std::optional<int> MnItemIndex(const std::vector<std::string>& items, double mn)
{
    for (std::size_t i = 0; i < items.size(); ++i)
        if (StrToFloatVal(TrimBoth(items[i])) == mn)
            return static_cast<int>(i);
    return std::nullopt;
}
