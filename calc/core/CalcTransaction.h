#pragma once
// A calculation either completes or leaves the shared data as it found them.

#include "calc/core/GearPairData.h"

// Keeps a copy of `Pair` and puts it back when it goes out of scope, unless committed first.
class PairTransaction {
public:
    PairTransaction() : FSaved(Pair) {}
    ~PairTransaction()
    {
        if (!FCommitted)
            Pair = FSaved;
    }
    PairTransaction(const PairTransaction&) = delete;
    PairTransaction& operator=(const PairTransaction&) = delete;

    void Commit() { FCommitted = true; }

private:
    GearPairData FSaved;
    bool FCommitted = false;
};

template <typename F>
void RunAtomically(F&& calculation)
{
    PairTransaction transaction;
    calculation();
    transaction.Commit();
}
