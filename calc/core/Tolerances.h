#pragma once
// Step 14 of the check calculation: the tolerances of gear 1 and gear 2 for their accuracy
// notations, from the tables of DataDir, in millimetres (Fr, Fvw, Fi, fpt, ff, fi, Fb and the
// deviations AwDevLow, EWs, TWm of `Pair`). A tolerance the tables give no value for is not
// standardised: it stays 0, its bit is set in NotStandardised1 or NotStandardised2 and a line of
// the course of calculation names it and the gear. The deviations by runout of a gear whose
// runout is not standardised are not standardised either.

struct CheckRun;

void CalcTolerances(CheckRun& run);
