#pragma once
// Runs an event handler of a window so that no exception leaves it: an error that ends the
// handler (an arithmetic fault of a calculation, a table that cannot be read, a file that cannot
// be written) is shown in a stop box titled MsgCaption, as the platform's default error report
// showed it, and the window stays open.

#include "support/gui/MessageBoxes.h"

#include <exception>

template <typename Handler>
void ReportErrors(Handler&& handler)
{
    try {
        handler();
    } catch (const std::exception& e) {
        MsgBox(e.what(), MsgIcon::Stop);
    }
}
