#include "calc/gui/DT_VarCalc.h"

#include "calc/core/GearPairData.h"
#include "tests/gui/GuiApp.h"

#include <gtest/gtest.h>

namespace {

TEST(VariantDialog, Builds)
{
    EnsureApplication();
    TFormVariantCalc d;
    EXPECT_EQ(d.btnVarX->text(), "По коэффициентам смещения");
}

} // namespace
