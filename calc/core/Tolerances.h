#pragma once
// Step 14 of the check calculation: the tolerances of gear 1 and gear 2 for their accuracy
// notations, from the tables of DataDir, in millimetres (Fr, Fvw, Fi, fpt, ff, fi, Fb and the
// deviations AwDevLow, EWs, TWm of `Pair`).

void CalcTolerances();
