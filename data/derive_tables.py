#!/usr/bin/env python3
"""Writes the table sources data/tables/gear_bNN.csv.

The values follow the relations and the grid of the public standards named in data/README.md.
The cells of PRINTED_B06 are the standard's printed values; every other value is computed here
from the standard's own structure (base values of grade 7, the ratio between neighbouring
grades, evaluation at the geometric mean of each range, rounding to preferred numbers), as the
README says table by table.
Run it after changing a relation; the build itself reads only the CSV files.
"""

import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "tables")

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


# ---------------------------------------------------------------- accuracy grid (GOST 1643-81)
MODULE_RANGES = [(1, 3.5), (3.5, 6.3), (6.3, 10), (10, 16), (16, 25), (25, 40), (40, 55)]
DIAMETER_RANGES = [(20, 125), (125, 400), (400, 800), (800, 1600)]
WIDTH_RANGES = [(10, 40), (40, 100), (100, 160), (160, 250), (250, 400), (400, 630)]
MODULE_FREE_BOUND = "1000.00"   # rows that do not depend on the module serve every module
# The standard's module ranges include their upper end (3.5 belongs to 1..3.5), while the look-up
# takes a module equal to MODULN into the next row: each bound is stored a little above the end.
LAST_MODULE_BOUND = 56
BOUND_ABOVE_END = 0.0001


def module_bound(hi):
    return "%.4f" % (LAST_MODULE_BOUND if hi == 55 else hi + BOUND_ABOVE_END)


def cell_exists(m_range, d_range):
    # The standard gives a value where the largest module of the range still makes a gear of
    # 10 teeth within the diameter range.
    return 10 * m_range[1] <= d_range[1]


def grade_factor(steps, grade):
    """Factor of grade against grade 7 from the ratios between neighbouring grades."""
    f = 1.0
    for g in range(7, grade):
        f *= steps[g]
    for g in range(grade, 7):
        f /= steps[g]
    return f


# Ratio of grade g+1 to grade g.
STEP_FR = {3: 1.4, 4: 1.4, 5: 1.4, 6: 1.4, 7: 1.25, 8: 1.25, 9: 1.25, 10: 1.25, 11: 1.25}
STEP_FPT = {3: 1.4, 4: 1.4, 5: 1.4, 6: 1.4, 7: 1.4, 8: 1.4, 9: 1.4, 10: 1.4, 11: 1.4}
STEP_FVW = {3: 1.4, 4: 1.4, 5: 1.4, 6: 1.4, 7: 1.4}
STEP_FF = {3: 1.3, 4: 1.3, 5: 1.3, 6: 1.3, 7: 1.3}
STEP_FB = {3: 1.3, 4: 1.3, 5: 1.3, 6: 1.3, 7: 1.25, 8: 1.25, 9: 1.25, 10: 1.25, 11: 1.25}


# Grade 7 base values in micrometres, m and d at the geometric means of their ranges.
def fr7(m, d):
    return 21.9 + 1.61 * math.sqrt(d) + 1.45 * m


def fvw7(m, d):
    return 18.7 + 1.32 * math.sqrt(d)


def fi2_7(m, d):
    return 1.4 * fr7(m, d)


def fpt7(m, d):
    return 13.1 + 0.24 * math.sqrt(d) + 0.66 * m


def ff7(m, d):
    return 8.8 + 0.1 * math.sqrt(d) + 1.05 * m


def fi1_7(m, d):
    return 14.5 + 0.2 * math.sqrt(d) + 2.5 * m


# TIP: (base, ratios, grades, depends on the module)
B06 = [
    (1, fr7, STEP_FR, range(3, 13), True),     # Fr
    (2, fvw7, STEP_FVW, range(3, 9), False),    # Fvw
    (3, fi2_7, STEP_FR, range(5, 13), True),   # Fi''
    (4, fpt7, STEP_FPT, range(3, 13), True),   # fpt
    (5, ff7, STEP_FF, range(3, 9), True),      # ff
    (6, fi1_7, STEP_FPT, range(5, 13), True),  # fi''
]


# Values printed in GOST 1643-81 for the common ranges, which replace the derived ones:
# (TIP, grade, upper end of the module range) -> D1..D3 (d to 125, 125..400, 400..800 mm).
PRINTED_B06 = {
    (1, 7, 3.5): (36, 50, 63), (1, 7, 6.3): (40, 56, 71), (1, 7, 10): (45, 63, 80),   # Fr
    (1, 8, 3.5): (45, 63, 80), (1, 8, 6.3): (50, 71, 90), (1, 8, 10): (56, 80, 100),
    (4, 7, 3.5): (16, 18, 20), (4, 7, 6.3): (18, 20, 22), (4, 7, 10): (20, 22, 25),   # fpt
    (4, 8, 3.5): (22, 25, 28), (4, 8, 6.3): (25, 28, 32), (4, 8, 10): (28, 32, 36),
}


def b06():
    rows = []
    for tip, base, steps, grades, by_module in B06:
        for grade in grades:
            k = grade_factor(steps, grade)
            ranges = MODULE_RANGES if by_module else [None]
            for mr in ranges:
                cells = []
                for dr in DIAMETER_RANGES:
                    if mr is not None and not cell_exists(mr, dr):
                        cells.append("")
                        continue
                    m = geo(*mr) if mr else 0
                    cells.append(preferred(k * base(m, geo(*dr))))
                printed = PRINTED_B06.get((tip, grade, mr[1] if mr else None))
                if printed:
                    cells[:len(printed)] = printed
                if all(c == "" for c in cells):
                    continue
                bound = module_bound(mr[1]) if mr else MODULE_FREE_BOUND
                rows.append([tip, grade, bound] + cells)
    write("gear_b06", ["TIP:N:1", "STEP:N:2", "MODULN:N:9:4"] + ["D%d:N:4" % i for i in range(1, 5)], rows)


def fb7(b):
    return 5.3 + 1.30 * math.sqrt(b)


def b07():
    rows = []
    for grade in range(3, 13):
        k = grade_factor(STEP_FB, grade)
        rows.append([1, grade, MODULE_FREE_BOUND] + [preferred(k * fb7(geo(*w))) for w in WIDTH_RANGES])
    write("gear_b07", ["TIP:N:1", "STEP:N:2", "MODULN:N:7:2"] + ["D%d:N:4" % i for i in range(1, 7)], rows)


# ------------------------------------------------- backlash: least deviation and tolerances of W
# ISO 286 standard tolerances IT7..IT11 for the diameter steps of the table columns.
D_STEPS_B08 = [(50, 80), (80, 125), (125, 180), (180, 250), (250, 315), (315, 400), (400, 500),
               (500, 630), (630, 800), (800, 1000), (1000, 1250), (1250, 1600)]
IT = {
    7: [30, 35, 40, 46, 52, 57, 63, 70, 80, 90, 105, 125],
    8: [46, 54, 63, 72, 81, 89, 97, 110, 125, 140, 165, 195],
    9: [74, 87, 100, 115, 130, 140, 155, 175, 200, 230, 260, 310],
    10: [120, 140, 160, 185, 210, 230, 250, 280, 320, 360, 420, 500],
    11: [190, 220, 250, 290, 320, 360, 400, 440, 500, 560, 660, 780],
}
# Mating type: ISO grade of the guaranteed least backlash (None: zero), last accuracy grade.
MATING = [("H", None, 7), ("E", 7, 7), ("D", 8, 8), ("C", 9, 9), ("B", 10, 11), ("A", 11, 12)]


def b08():
    rows = []
    for sopr, it, last_grade in MATING:
        for step in [6] + list(range(7, last_grade + 1)):
            cells = []
            for i, dr in enumerate(D_STEPS_B08):
                jn_min = IT[it][i] if it else 0
                # Each gear takes half the least backlash, plus the share that makes up for the
                # pitch errors of its smoothness grade.
                comp = 0.7 * grade_factor(STEP_FPT, step) * fpt7(geo(1, 3.5), geo(*dr))
                cells.append(preferred(jn_min / 2 + comp))
            rows.append([sopr, step] + cells)
    write("gear_b08", ["SOPR:C:1", "STEP:N:2"] + ["D%d:N:5" % i for i in range(1, 13)], rows)


FR_RANGES = [(4, 8), (8, 10), (10, 12), (12, 16), (16, 20), (20, 25), (25, 32), (32, 40), (40, 50),
             (50, 60), (60, 80), (80, 100), (100, 125), (125, 160), (160, 200), (200, 250), (250, 320)]
# Kind of backlash tolerance and its part of the tooth thickness tolerance that does not come from
# the runout (micrometres).
KINDS = [("h", 28), ("d", 35), ("c", 42), ("b", 55), ("a", 70), ("z", 85), ("y", 100), ("x", 140)]
TAN_ALPHA = math.tan(math.radians(20))
SIN_ALPHA = math.sin(math.radians(20))


def th(fr, br):
    """Tolerance of the basic rack shift: 2 tan(alpha) * sqrt(Fr^2 + br^2)."""
    return 2 * TAN_ALPHA * math.sqrt(fr * fr + br * br)


def b09_b18():
    header = ["DOP:C:1"] + ["D%d:N:4" % i for i in range(1, 18)]
    tw, ea = [], []
    for dop, br in KINDS:
        frs = [geo(*r) for r in FR_RANGES]
        tw.append([dop] + [preferred(2 * SIN_ALPHA * th(fr, br)) for fr in frs])
        ea.append([dop] + [preferred(th(fr, br)) for fr in frs])
    write("gear_b09", header, tw)
    write("gear_b18", header, ea)


# ----------------------------------------------------------- gear-shaper cutters (GOST 9323-79)
CUTTER_MODULES = [1, 1.25, 1.5, 1.75, 2, 2.25, 2.5, 2.75, 3, 3.5, 4, 4.5, 5, 5.5, 6, 7, 8, 9, 10, 11, 12]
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


def cutter_rows(kinds, beta_deg):
    cos_b = math.cos(math.radians(beta_deg))
    rows = {}
    for kind, d0, (m_lo, m_hi) in kinds:
        for m in CUTTER_MODULES:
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
    write("gear_b03", header, cutter_rows(SPUR_CUTTERS, 0))
    for name, (beta, bet) in HELICAL_ANGLES.items():
        write(name, header + ["BET:C:6"], [r + [bet] for r in cutter_rows(HELICAL_CUTTERS, beta)])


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
