#pragma once
// The pair and the cutter tables of the cutter tests, and the helix angle as the geometry
// window stores it. For the pinion of 40 teeth and module 2 the spur table lists 25, 34 and 27
// teeth (20 divides 40, 40 equals it, 80 is a multiple of it, 0 is no tooth count); the ring
// gear of 81 teeth takes 20, 25, 34, 40 and 80 (27 divides 81). Modules 2.25 and 2.5 have one
// row each, 2.2 another.

#include "calc/core/GearPairData.h"
#include "tests/calc/DbfFixture.h"

#include <cmath>

// A spur pair of 40 and 81 teeth, module 2, whose DataDir is `dir` with the tables in it.
inline void SetUpCutterPair(const DbfFixtureDir& dir)
{
    ResetGearPairData();
    Pair.DataDir = dir.Path();
    Pair.Z1 = 40;
    Pair.Z2 = 81;
    Pair.Mn = 2;
    dir.Write("gear_b03.DBF",
              "MODUL:N:6:3,ZO:N:3,DAO:N:8:3,FO:N:5:2,SNO:N:6:3\n"
              "2.000,20,45.20,1.25,3.3604\n"
              "2.000,25,55.2004,1.25,3.360\n"
              "2.000,34,73.200,1.25,3.355\n"
              "2.000,40,85.200,1.25,3.360\n"
              "2.000,80,165.200,1.25,3.360\n"
              "2.000,0,10.0,1.25,3.360\n"
              "2.250,34,82.35,1.25,3.78\n"
              "2.2,34,80.0,1.25,3.7\n"
              "2.000,27,59.2,1.25,3.36\n"
              "2.500,30,80.0,1.30,3.9\n");
    dir.Write("gear_b04.DBF",
              "MODUL:N:6:3,ZO:N:3,DAO:N:8:3,FO:N:5:2,SNO:N:6:3,BET:C:6\n"
              "2.000,38,84.12,1.25,3.36,150000\n"
              "2.000,33,73.12,1.25,3.36,152530\n");
    dir.Write("gear_b05.DBF",
              "MODUL:N:6:3,ZO:N:3,DAO:N:8:3,FO:N:5:2,SNO:N:6:3,BET:C:6\n"
              "2.000,34,79.12,1.25,3.36,230000\n");
}

// Degrees, minutes and seconds in radians.
inline double Radians(int deg, int min, int sec) { return (deg + min / 60.0 + sec / 3600.0) * M_PI / 180; }
