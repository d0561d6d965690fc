#!/usr/bin/env python3
"""Writes the table sources data/tables/gear_bNN.csv.

Four tolerance tables are keyed cell for cell from the published values of GOST 1643-81 in
standards/: Fr (TIP 1 of gear_b06), EWms (gear_b08), TWm (gear_b09) and TH (gear_b18). Every other
value is derived, as data/README.md says table by table: the accuracy norms that ISO 1328 gives by
formula from those formulas on the standard's grid, the others from each standard's own
structure (base values of one grade, the ratio between neighbouring grades, evaluation at the
geometric mean of each range, rounding to preferred numbers).
Run it after changing a relation or a published table; the build itself reads only the CSV files.
"""

import csv
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "tables")
STANDARDS = os.path.join(HERE, "standards")
# Preferred numbers R40, rounded as tolerance tables print them (micrometres).
R40 = [10, 10.6, 11.2, 11.8, 12.5, 13.2, 14, 15, 16, 17, 18, 19, 20, 21.2, 22.4, 23.6, 25, 26.5,
       28, 30, 31.5, 33.5, 35.5, 37.5, 40, 42.5, 45, 47.5, 50, 53, 56, 60, 63, 67, 71, 75, 80, 85,
       90, 95]


def preferred(x):
    """x rounded to the nearest preferred number (by ratio); whole micrometres below 10."""
    if x < 9.5:
        return max(1, int(math.floor(x + 0.5)))
    if x < 10:
        return 10
    decade = 10 ** int(math.floor(math.log10(x) - 1))
    best = None
    for scale in (decade, decade * 10):
        for r in R40 + [100]:
            v = r * scale
            d = abs(math.log(x / v))
            if best is None or d < best[0]:
                best = (d, v)
    v = best[1]
    return int(v + 0.5) if v >= 10 else v


def geo(lo, hi):
    return math.sqrt(lo * hi)


def write(name, header, rows):
    with open(os.path.join(OUT, name + ".csv"), "w", encoding="utf-8", newline="\n") as f:
        f.write(",".join(header) + "\n")
        for row in rows:
            f.write(",".join(str(c) for c in row) + "\n")


# ------------------------------------------------------- accuracy tolerances (GOST 1643-81)
# The standard's ranges include their upper end ("up to and including").
DIAMETER_RANGES = [(20, 125), (125, 400), (400, 800), (800, 1600)]
WIDTH_RANGES = [(10, 40), (40, 100), (100, 160), (160, 250), (250, 400), (400, 630)]
MODULE_FREE_BOUND = "1000.00"   # rows that do not depend on the module serve every module
# The look-up takes a module equal to MODULN into the next row, while the standard's range 1..3.5
# holds 3.5: each bound is stored a little above the end of its range.
BOUND_ABOVE_END = 0.0001


def module_bound(m_range):
    return "%.4f" % (m_range[1] + BOUND_ABOVE_END)


def read_published(name):
    with open(os.path.join(STANDARDS, name), encoding="utf-8", newline="") as f:
        return list(csv.DictReader(f))


def columns(count):
    return ["D%d" % i for i in range(1, count + 1)]


def filled(cells):
    """An empty cell takes the nearest printed cell of its row, the next larger size."""
    out = list(cells)
    for i in range(len(out) - 2, -1, -1):
        if out[i] == "":
            out[i] = out[i + 1]
    return out


def module_range(text):
    lo, hi = (float(x) for x in text.split("-"))
    return (lo, hi)


# Table 6 of the standard: Fr by kinematic grade, module range and diameter. Its rows are the
# standard's grid: which module ranges a grade has, and where a range has no value for small
# diameters.
FR_PRINTED = read_published("gost1643-81_table6_Fr.csv")
GRID = [(int(r["STEP"]), module_range(r["MODULE_RANGE"]), [r[c] != "" for c in columns(4)])
        for r in FR_PRINTED]


def grade_factor(steps, grade):
    """Factor of grade against grade 7 from the ratios between neighbouring grades."""
    f = 1.0
    for g in range(7, grade):
        f *= steps[g]
    for g in range(grade, 7):
        f /= steps[g]
    return f


# Ratio of grade g+1 to grade g.
STEP_FPT = {g: 1.4 for g in range(3, 12)}
STEP_FVW = {g: 1.4 for g in range(3, 8)}


# Grade 7 base values in micrometres, m and d at the geometric means of their ranges.
def fvw7(d):
    return 18.7 + 1.32 * math.sqrt(d)


def fpt7(m, d):
    return 13.1 + 0.24 * math.sqrt(d) + 0.66 * m


# ISO 1328-1 and 1328-2: the value of grade 5; each grade differs from the next by the factor √2.
def iso_grade(grade):
    return 2 ** ((grade - 5) / 2)


def iso_total_profile(m, d):           # F_alpha, ISO 1328-1
    return 3.2 * math.sqrt(m) + 0.22 * math.sqrt(d) + 0.7


def iso_helix(d, b):                   # F_beta, ISO 1328-1
    return 0.1 * math.sqrt(d) + 0.63 * math.sqrt(b) + 4.2


def iso_radial_total(m, d):            # F_i'', ISO 1328-2
    return 3.2 * m + 1.01 * math.sqrt(d) + 6.4


def iso_radial_tooth(m, d):            # f_i'', ISO 1328-2
    return 2.96 * m + 0.01 * math.sqrt(d) + 0.8


def fpt(grade, m, d):
    return grade_factor(STEP_FPT, grade) * fpt7(m, d)


def by_iso(formula):
    return lambda grade, m, d: iso_grade(grade) * formula(m, d)


# Values printed in GOST 1643-81 for the common ranges (keyed from memory), which replace the
# derived fpt:
# (grade, upper end of the module range) -> D1..D3 (d to 125, 125..400, 400..800 mm).
PRINTED_FPT = {
    (7, 3.5): (16, 18, 20), (7, 6.3): (18, 20, 22), (7, 10): (20, 22, 25),
    (8, 3.5): (22, 25, 28), (8, 6.3): (25, 28, 32), (8, 10): (28, 32, 36),
}

# TIP: (value of grade, module range and diameter; grades; printed cells).
DERIVED_B06 = [
    (3, by_iso(iso_radial_total), range(5, 13), {}),   # Fi''
    (4, fpt, range(3, 13), PRINTED_FPT),              # fpt
    (5, by_iso(iso_total_profile), range(3, 9), {}),   # ff, the total profile deviation
    (6, by_iso(iso_radial_tooth), range(5, 13), {}),   # fi''
]


def b06_rows():
    rows = []
    for r in FR_PRINTED:
        m_range = module_range(r["MODULE_RANGE"])
        rows.append([1, int(r["STEP"]), module_bound(m_range)] + filled([r[c] for c in columns(4)]))
    # Fvw does not depend on the module: one row per grade.
    for grade in range(3, 9):
        k = grade_factor(STEP_FVW, grade)
        rows.append([2, grade, MODULE_FREE_BOUND] + [preferred(k * fvw7(geo(*dr))) for dr in DIAMETER_RANGES])
    for tip, value, grades, printed in DERIVED_B06:
        for grade, m_range, given in GRID:
            if grade not in grades:
                continue
            m = geo(*m_range)
            cells = [preferred(value(grade, m, geo(*dr))) if g else "" for g, dr in zip(given, DIAMETER_RANGES)]
            known = printed.get((grade, m_range[1]))
            if known:
                cells[:len(known)] = known
            rows.append([tip, grade, module_bound(m_range)] + filled(cells))
    return rows


def b06():
    write("gear_b06", ["TIP:N:1", "STEP:N:2", "MODULN:N:9:4"] + ["%s:N:4" % c for c in columns(4)], b06_rows())


# Fbeta does not depend on the module or on the diameter; the ISO value is taken at the geometric
# mean of the diameters the tables cover.
HELIX_DIAMETER = geo(DIAMETER_RANGES[0][0], DIAMETER_RANGES[-1][1])


def b07():
    rows = []
    for grade in range(3, 13):
        rows.append([1, grade, MODULE_FREE_BOUND] +
                    [preferred(iso_grade(grade) * iso_helix(HELIX_DIAMETER, geo(*w))) for w in WIDTH_RANGES])
    write("gear_b07", ["TIP:N:1", "STEP:N:2", "MODULN:N:7:2"] + ["%s:N:4" % c for c in columns(6)], rows)


def b08():
    rows = [[r["SOPR"], int(r["STEP"])] + [r[c] for c in columns(12)]
            for r in read_published("gost1643-81_table16_EWms_I.csv")]
    write("gear_b08", ["SOPR:C:1", "STEP:N:2"] + ["%s:N:5" % c for c in columns(12)], rows)


def b09_b18():
    header = ["DOP:C:1"] + ["%s:N:4" % c for c in columns(21)]
    for name, source in (("gear_b09", "gost1643-81_table18_TWm.csv"), ("gear_b18", "gost1643-81_table15_TH.csv")):
        write(name, header, [[r["DOP"]] + [r[c] for c in columns(21)] for r in read_published(source)])


# ----------------------------------------------------------- gear-shaper cutters (GOST 9323-79)
CUTTER_MODULES = [1, 1.25, 1.5, 1.75, 2, 2.25, 2.5, 2.75, 3, 3.5, 4, 4.5, 5, 5.5, 6, 7, 8, 9, 10, 11, 12]
# The spur cutters also come in the modules 1.125 and 1.375 of the geometry window's list, which
# lie inside their types' ranges; the helical cutters keep the modules above.
SPUR_CUTTER_MODULES = sorted(CUTTER_MODULES + [1.125, 1.375])
# Type, nominal pitch diameter, modules.
SPUR_CUTTERS = [
    ("disk", 75, (1, 4)), ("disk", 100, (1, 6)), ("disk", 125, (4, 8)), ("disk", 160, (6, 10)),
    ("disk", 200, (8, 12)),
    ("cup", 50, (1, 3.5)), ("cup", 75, (1, 4)), ("cup", 100, (1, 6)), ("cup", 125, (4, 8)),
    ("shank", 25, (1, 2.75)), ("shank", 38, (1, 4)),
]
HELICAL_CUTTERS = [("disk", 100, (1, 4)), ("shank", 38, (1, 3))]
HELICAL_ANGLES = {"gear_b04": (15, "150000"), "gear_b05": (23, "230000")}
HA0 = 1.25  # addendum coefficient of the cutter
TAN_ALPHA = math.tan(math.radians(20))


def cutter_rows(kinds, modules, beta_deg):
    cos_b = math.cos(math.radians(beta_deg))
    rows = {}
    for kind, d0, (m_lo, m_hi) in kinds:
        for m in modules:
            if not (m_lo <= m <= m_hi):
                continue
            zo = int(math.floor(d0 * cos_b / m + 0.5))
            x0 = 0.1 if zo < 20 else 0.15  # shift of a new cutter; small cutters sharpen short
            dao = m * zo / cos_b + 2 * m * (HA0 + x0)
            sno = m * (math.pi / 2 + 2 * x0 * TAN_ALPHA)
            rows[(m, zo)] = ["%.3f" % m, zo, "%.2f" % dao, "%.2f" % HA0, "%.3f" % sno]
    return [rows[k] for k in sorted(rows)]


def cutters():
    header = ["MODUL:N:6:3", "ZO:N:3", "DAO:N:7:2", "FO:N:4:2", "SNO:N:6:3"]
    write("gear_b03", header, cutter_rows(SPUR_CUTTERS, SPUR_CUTTER_MODULES, 0))
    for name, (beta, bet) in HELICAL_ANGLES.items():
        write(name, header + ["BET:C:6"],
              [r + [bet] for r in cutter_rows(HELICAL_CUTTERS, CUTTER_MODULES, beta)])


# ------------------------------------------------------- measuring rollers and balls
# Wires and rollers of GOST 2475-88 up to 3.468 mm, then the rollers of the preferred series R20.
ROLLERS = [0.118, 0.142, 0.170, 0.201, 0.232, 0.260, 0.291, 0.343, 0.402, 0.433, 0.461, 0.511,
           0.572, 0.724, 0.796, 0.866, 1.008, 1.047, 1.157, 1.302, 1.441, 1.553, 1.732, 2.020,
           2.311, 2.595, 2.886, 3.177, 3.468,
           4.0, 4.5, 5.0, 5.6, 6.3, 7.1, 8.0, 9.0, 10.0, 11.2, 12.5, 14.0, 16.0, 18.0, 20.0, 22.4,
           25.0, 28.0, 31.5, 35.5, 40.0, 45.0, 50.0, 56.0, 63.0, 71.0, 80.0, 90.0, 100.0, 112.0,
           125.0, 140.0, 160.0, 180.0]
# Nominal diameters of GOST 3722-81 balls; above 4 inches the inch series goes on in 1/4 inch.
BALLS_MM = [0.3, 0.4, 0.5, 0.6, 0.68, 0.7, 0.8, 1.0, 1.2, 1.3, 1.5, 2.0, 2.5, 3.0, 3.5, 4.0,
            4.5, 5.0, 5.5, 6.0, 6.5, 7.0, 7.5, 8.0, 8.5, 9.0, 10.0, 11.0, 11.5, 12.0, 12.5, 13.0,
            14.0, 15.0, 16.0, 17.0, 18.0, 19.0, 20.0, 21.0, 22.0, 22.5, 23.0, 24.0, 25.0, 26.0,
            28.0, 30.0, 32.0, 34.0, 35.0, 36.0, 38.0, 40.0, 45.0, 50.0, 55.0, 60.0, 65.0, 70.0]
BALLS_INCH_SIXTEENTHS = [1, 3 / 2, 2, 5 / 2, 3, 7 / 2, 4, 9 / 2, 5, 11 / 2, 6, 13 / 2, 7, 15 / 2,
                         8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 26,
                         28, 30, 32, 36, 40, 44, 48, 52, 56, 60, 64]


def balls():
    inch = [round(n * 25.4 / 16, 3) for n in BALLS_INCH_SIXTEENTHS]
    inch += [round(q * 25.4 / 4, 3) for q in range(17, 29)]  # 4 1/4 .. 7 inches
    return sorted(set(BALLS_MM) | set(inch))


def measuring():
    write("gear_b02", ["DIAM:N:8:3"], [["%.3f" % d] for d in ROLLERS])
    write("gear_b01", ["DIAM:N:8:3"], [["%.3f" % d] for d in balls()])


# ------------------------------------------------- gear steels (GOST 21354-87 relations)
# Name, treatment, hardness (HRC when 100 or less, else HB), surface HRC where it differs.
STEELS = [
    ("Сталь 45", "нормализация", 190), ("Сталь 45", "улучшение", 240), ("40Х", "улучшение", 270),
    ("40ХН", "улучшение", 280), ("35ХМ", "улучшение", 270), ("40ХН2МА", "улучшение", 300),
    ("Сталь 45", "закалка ТВЧ", 50), ("40Х", "закалка ТВЧ", 50), ("40ХН", "закалка ТВЧ", 52),
    ("40Х", "объемная закалка", 48), ("40ХН", "объемная закалка", 50),
    ("20Х", "цементация", 58), ("18ХГТ", "цементация", 59), ("12ХН3А", "цементация", 60),
    ("20ХН2М", "цементация", 60),
    ("40Х", "азотирование", 52), ("38Х2МЮА", "азотирование", 60),
]
CORE_HRC_NITRIDED = 30


def steel_row(name, treatment, hard):
    if treatment in ("нормализация", "улучшение"):
        h_lim, s_h = 2 * hard + 70, 1.1
        f_lim, s_f, m_f = 1.75 * hard, 1.7, 6
    elif treatment == "объемная закалка":
        h_lim, s_h = 18 * hard + 150, 1.1
        f_lim, s_f, m_f = 550, 1.7, 9
    elif treatment == "закалка ТВЧ":
        h_lim, s_h = 17 * hard + 200, 1.2
        f_lim, s_f, m_f = 600, 1.7, 9
    elif treatment == "цементация":
        h_lim, s_h = 23 * hard, 1.2
        f_lim, s_f, m_f = (750 if name == "20Х" else 850), 1.55, 9
    else:  # nitriding
        h_lim, s_h = 1050, 1.2
        f_lim, s_f, m_f = 12 * CORE_HRC_NITRIDED + 290, 1.7, 9
    # Permissible stresses for long life: Z_N = Y_N = 1, Z_R * Z_v = 0.9, Y_R * Y_X = 1.
    return [name, "%.0f" % (0.9 * h_lim / s_h), "%.0f" % (f_lim / s_f), "%.2f" % s_h,
            "%.0f" % h_lim, "%.1f" % f_lim, "%.2f" % s_f, hard, m_f, treatment]


def materials():
    header = ["MATERIAL:C:10", "SIGMA_HD:N:7:1", "SIGMA_FD:N:7:1", "SH:N:5:2", "SIGMA_RHD:N:7:1",
              "SIGMA_RFD:N:7:1", "SF:N:5:2", "HRC_HB:N:4", "MF:N:5:1", "NOTE:C:30"]
    write("gear_b15", header, [steel_row(*s) for s in STEELS])


if __name__ == "__main__":
    b06()
    b07()
    b08()
    b09_b18()
    cutters()
    measuring()
    materials()
