#pragma once
// Marks a global that the module library's start function sets (DataDir, the dictionary,
// MsgCaption). Globals so marked are built before every unmarked global and before the start
// function, whatever the order in which the objects were linked, so that the start never
// writes into a global that its constructor would then build over.
#define ZALBO_EARLY_INIT __attribute__((init_priority(200)))
