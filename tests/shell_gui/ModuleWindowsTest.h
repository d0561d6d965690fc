#pragma once
// A test over the long-lived windows of one entry-point call, made anew over clean shared data
// for each test, as the library makes them for a call, and freed before the data are reset.

#include "calc/core/GearPairData.h"
#include "shell/gui/ModuleWindows.h"
#include "tests/gui/GuiApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class ModuleWindowsTest : public testing::Test {
protected:
    static void SetUpTestSuite() { EnsureApplication(); }
    void SetUp() override { NewWindows(); }
    void TearDown() override
    {
        Windows.reset();
        ResetGearPairData();
    }

    // The windows of a new call, with their tables, templates and help in `dataDir`.
    void NewWindows(const std::string& dataDir = ZALBO_DATADIR)
    {
        Windows.reset();
        ResetGearPairData();
        Pair.DataDir = dataDir;
        Windows = std::make_unique<ModuleWindows>();
    }

    std::unique_ptr<ModuleWindows> Windows;
};
