#pragma once
// A check calculation made as the user makes one: the geometry window shown modally, turned to
// page 2, its check run and the window closed.

#include "calc/gui/DT_Geom.h"
#include "support/gui/ExecModal.h"
#include "tests/gui/ModalDrivers.h"

#include <QDialog>

inline void CheckInTheGeometryWindow()
{
    ModalDrivers geometry;
    geometry.Then([](QDialog& window) {
        FormGeom->pcMain->setCurrentWidget(FormGeom->tsPage2);
        FormGeom->siCalc->trigger();
        window.close();
    });
    ExecModal(*FormGeom);
}
