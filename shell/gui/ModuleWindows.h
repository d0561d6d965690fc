#pragma once
// The six long-lived windows of an entry-point call, each held in its unit variable while it
// lives: made in the order MainForm, FormGeom, FormVariantCalc, dlgChoiceMaterial, FormStrength,
// FormResource, and freed in the reverse order whatever happens. Closing one never ends the
// host's application loop; given a host window, they are transient for it.

#include "calc/gui/DT_ChoiceMaterial.h"
#include "calc/gui/DT_Geom.h"
#include "calc/gui/DT_Resource.h"
#include "calc/gui/DT_Strength.h"
#include "calc/gui/DT_VarCalc.h"
#include "shell/gui/DT_Main.h"
#include "support/gui/WindowOwner.h"

#include <QWindow>

#include <memory>
#include <utility>

// One window in its unit variable.
template <class T>
class UnitWindow {
public:
    template <class... Args>
    UnitWindow(T*& unit, QWindow* host, Args&&... args)
        : FUnit(unit), FWindow(std::make_unique<T>(std::forward<Args>(args)...))
    {
        FWindow->setAttribute(Qt::WA_QuitOnClose, false);
        SetWindowOwner(*FWindow, host);
        FUnit = FWindow.get();
    }
    ~UnitWindow() { FUnit = nullptr; }
    UnitWindow(const UnitWindow&) = delete;
    UnitWindow& operator=(const UnitWindow&) = delete;

    T& operator*() const { return *FWindow; }

private:
    T*& FUnit;
    std::unique_ptr<T> FWindow;
};

class ModuleWindows {
public:
    explicit ModuleWindows(QWindow* host = nullptr)
        : FMain(MainForm, host), FGeom(FormGeom, host, *FMain), FVariantCalc(FormVariantCalc, host),
          FMaterial(dlgChoiceMaterial, host), FStrength(FormStrength, host, *FMain),
          FResource(FormResource, host, *FMain, *FMaterial)
    {
    }

private:
    UnitWindow<TMainForm> FMain;
    UnitWindow<TFormGeom> FGeom;
    UnitWindow<TFormVariantCalc> FVariantCalc;
    UnitWindow<TdlgChoiceMaterial> FMaterial;
    UnitWindow<TFormStrength> FStrength;
    UnitWindow<TFormResource> FResource;
};
