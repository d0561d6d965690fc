#pragma once
// The geometry report: its template, its variables and the preparation that the geometry
// window's report command runs before it shows the pages.

#include "support/core/ReportEngine.h"

#include <optional>
#include <string>
#include <string_view>

// "Forms/Report/Zalbo_GM.frf" in DataDir.
std::string GeomReportTemplate();
// The value of a geometry report variable by its exact name, read from `Pair`; nullopt for a
// name the report does not hold. Whole numbers come as decimal digits, `Betn_Value` as the
// shortest decimal text of the radians.
std::optional<std::string> GeomReportVariable(std::string_view name);
// Loads the geometry template into `frReport` (a missing file keeps the template it held) and
// prepares it with the geometry variables.
PreparedReport PrepareGeomReport(ReportTemplate& frReport);
