#pragma once
// Small tolerance tables for the check calculation, written into a folder that serves as DataDir,
// and the outcomes of the look-ups as the tests name them.

#include "calc/core/GearTolerances.h"
#include "tests/calc/DbfFixture.h"

#include <ostream>
#include <string>

// A value a table gives, and the outcome of a tolerance a table does not give.
inline TolValue Given(double value) { return {value, false}; }
inline constexpr TolValue NotStandardised{0, true};

inline std::ostream& operator<<(std::ostream& os, const TolValue& v)
{
    return v.NotStandardised ? os << "not standardised" : os << v.Value;
}

// Tolerance tables in micrometres: rows for the grades 6 to 8 of modules up to 3.5 mm (and one
// row of modules below 1 mm that no pair here may take), letters B and C, kinds a and c.
inline void WriteToleranceTables(const DbfFixtureDir& dir)
{
    dir.Write("gear_b06.DBF",
              "TIP:C:1,STEP:N:2,MODULN:N:6:2,D1:N:5,D2:N:5,D3:N:5,D4:N:5\n"
              "1,8,1.00,99,99,99,99\n"
              "1,8,3.50,45,50,56,71\n"
              "1,7,3.50,36,40,45,56\n"
              "2,8,3.50,40,45,50,63\n"
              "2,7,3.50,28,32,36,45\n"
              "3,8,3.50,63,71,80,90\n"
              "3,7,3.50,50,56,63,71\n"
              "4,7,3.50,14,16,18,20\n"
              "4,8,3.50,20,22,25,28\n"
              "5,7,3.50,11,13,14,16\n"
              "5,8,3.50,16,18,20,22\n"
              "6,7,3.50,20,22,25,28\n"
              "6,8,3.50,28,32,36,40\n");
    dir.Write("gear_b07.DBF",
              "TIP:C:1,STEP:N:2,MODULN:N:6:2,D1:N:3,D2:N:3,D3:N:3,D4:N:3,D5:N:3,D6:N:3\n"
              "1,6,3.50,8,10,12,14,16,18\n"
              "1,7,3.50,11,13,15,17,19,21\n"
              "1,8,3.50,16,18,20,22,24,26\n");
    // Key fields followed by the value columns D1..Dn.
    auto header = [](std::string keys, int columns) {
        for (int k = 1; k <= columns; ++k)
            keys += ",D" + std::to_string(k) + ":N:4";
        return keys + "\n";
    };
    dir.Write("gear_b08.DBF", header("SOPR:C:1,STEP:N:2", 12) +
                                    "B,6,1,1,1,1,1,1,1,1,1,1,1,1\n"
                                    "B,8,140,160,180,200,220,250,280,300,350,400,450,500\n"
                                    "C,8,90,100,110,120,140,160,180,200,220,250,280,300\n");
    const std::string runout = header("DOP:C:1", 21);
    dir.Write("gear_b09.DBF", runout +
                                      "a,20,22,25,28,30,35,40,45,50,55,60,70,80,90,100,110,120,130,140,150,160\n"
                                      "c,14,16,18,20,22,25,28,30,35,40,45,50,55,60,70,80,90,100,110,120,130\n");
    dir.Write("gear_b18.DBF", runout +
                                      "a,18,20,22,25,28,32,36,40,45,50,56,63,71,80,90,100,110,120,130,140,150\n"
                                      "c,11,12,14,16,18,20,22,25,28,32,36,40,45,50,56,63,71,80,90,100,110\n");
}

