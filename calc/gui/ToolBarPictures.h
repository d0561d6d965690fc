#pragma once
// The pictures of the calculation windows' tool-bar items, one per meaning: an item that does the
// same in two windows shows the same picture, and no two meanings share one.

#include <QIcon>

enum class ToolBarItem { Calc, WriteData, ViewResult, GoMain, CalcOk, AddRegime, DeleteRegime };

QIcon ToolBarPicture(ToolBarItem item);
