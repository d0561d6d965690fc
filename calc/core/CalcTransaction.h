#pragma once
// A calculation either completes or leaves the shared data as it found them.

#include "calc/core/GearPairData.h"

template <typename F>
void RunAtomically(F&& calculation)
{
    const GearPairData saved = Pair;
    try {
        calculation();
    } catch (...) {
        Pair = saved;
        throw;
    }
}
