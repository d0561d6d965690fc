#pragma once
// Section "CalcData" of the task file: the results of the check calculation.

#include "support/core/WholeFile.h"

#include <functional>
#include <string>

class IniFile;

// Writes section "CalcData" from `Pair` into `ini` (in memory), the keys in their fixed order.
void WriteCalcData(IniFile& ini);

// The task file anew: section "CalcData" first, then whatever `addSections` writes into the same
// content (the task writer's input sections), and the file replaced in one rename under the
// file's rule, so a failed write leaves the old file as it was; a file that is there but could
// not be read is never written over. Throws IniWriteError naming the file on failure and
// CalcError when a deviation cannot be formed; then nothing is written.
void WriteCheckTaskFile(const std::string& fileName, const std::function<void(IniFile&)>& addSections = {},
                        FileRule rule = FileRule::FollowLinks);
