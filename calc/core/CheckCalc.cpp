/*
 * Runs the geometry check on the shared Pair as one transaction. Inputs from the page are copied
 * in first, then the steps run in a fixed order, handing values on through Pair and the CheckRun.
 * A failed check only adds a line, while an exception undoes all changes to Pair.
 */
#include "calc/core/CheckCalc.h"

#include "calc/core/AccuracyNotation.h"
#include "calc/core/CalcData.h"
#include "calc/core/CalcError.h"
#include "calc/core/CalcTransaction.h"
#include "calc/core/ContactChecks.h"
#include "calc/core/GearPairData.h"
#include "calc/core/MeasuringSizes.h"
#include "calc/core/ProfileChecks.h"
#include "calc/core/Tolerances.h"

CheckResult CheckCalculation(const CheckPage2& page2)
{
    // A calculation that ends half-way leaves nothing of itself behind.
    PairTransaction transaction;
    CheckResult result;
    // An invalid notation does not stop the run: the steps go on with the accuracy Pair already
    // had, and the result flag reports it.
    result.AccuracyValid1 = ApplyAccuracyNotation(page2.EditGearStep_1, 1);
    result.AccuracyValid2 = ApplyAccuracyNotation(page2.EditGearStep_2, 2);
    auto& p = Pair;
    if (p.CalcVariant == vcAw) {
        p.X1 = page2.X1e;
        p.X2 = page2.X2e;
    }
    if (p.CalcVariant == vcAw || p.CalcVariant == vcX) {
        p.Da1 = page2.Da1s;
        p.Da2 = page2.Da2s;
    }
    CheckRun run;
    RootDiameter1(run);
    BaseCircles(run);
    ConstantChords(run);
    BaseTangent1(run);
    BaseTangent2(run);
    RollerSizes(run);
    UndercutLimit(run);
    ToolChecks(run);
    ContactRatios(run);
    TipThickness(run);
    CalcTolerances(run);
    // The argument is evaluated first, so tip interference always precedes radial assembly, which
    // needs its K and angle.
    RadialAssembly(run, TipInterference(run));
    PlanetaryConditions(run);
    // Nothing that is not finite is kept, whichever step or input it came from.
    if (const char* name = NonFiniteGeometryValue())
        ArithmeticFault(name);
    // Failure is judged by the lines, so this must precede the success message, itself a line.
    result.Failed = !run.Lines.empty();
    if (!result.Failed)
        run.Message(65170, 0);
    result.Lines = std::move(run.Lines);
    result.Db1 = run.Db1;
    // Anything thrown above this point restores Pair.
    transaction.Commit();
    return result;
}

void FinishCheckCalculation(const std::string& taskFile, const std::function<void(IniFile&)>& addSections,
                            FileRule rule)
{
    WriteCheckTaskFile(taskFile, addSections, rule);
    Pair.CalcStage = 1;
}
