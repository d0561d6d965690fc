#pragma once
// The rows of the preview of a task file before it is read: every section and key of the file
// under its Russian label, the coded values as words, the results section left out and the
// subject lines without their keys.

#include "support/core/WholeFile.h"

#include <cstdint>
#include <string>
#include <vector>

struct TaskPreviewRow {
    std::int16_t TYPE = 0; // 0 a section row, 1 a key row
    std::string NAME;      // a section row: the whole line; a key row: the label
    std::string VALUE;     // a key row: the value; each text at most 128 characters
    bool operator==(const TaskPreviewRow&) const = default;
};

// The file's lines (UTF-8) to the rows: section CalcData dropped, the labels put in through the
// translated message strings, each line a row.
std::vector<TaskPreviewRow> TaskPreviewRows(const std::vector<std::string>& lines);

// The lines of the file (UTF-8), in file order. A name that names no readable file gives no
// lines and says why.
WholeFileRead ReadTaskLines(const std::string& fileName, std::vector<std::string>& lines);

// The rows of the file. A name that names no readable file gives no rows and false, so that the
// preview never goes on showing another file's data.
bool LoadTaskPreview(const std::string& fileName, std::vector<TaskPreviewRow>& rows);
