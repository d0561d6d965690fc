// Any text read as a real or a whole number gives a finite value or a refusal, and every real and
// whole number written by the number routines reads back: FloatToStrWD within half a unit of its
// last decimal (a whole unit where a larger text would be beyond every double), and without its
// trailing zeros as the numeric field shows it the same number; IntToStrW exactly.

#include "support/core/ClipStr.h"
#include "tests/fuzz/FuzzCheck.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    bool ok = false;
    const double value = StrToFloatOK(text, ok);
    FUZZ_CHECK(std::isfinite(value) && (ok || value == 0));
    FUZZ_CHECK(StrToFloatVal(text) == value);
    const std::int32_t whole = StrToIntOK(text, ok);
    FUZZ_CHECK(ok || whole == 0);
    FUZZ_CHECK(StrToIntVal(text) == whole);

    // The first bytes as a double, a width and a number of decimals.
    if (size < sizeof(double) + 2)
        return 0;
    double x = 0;
    std::memcpy(&x, data, sizeof x);
    const int width = data[8], decimals = data[9] % 64;
    if (std::isfinite(x)) {
        const std::string written = FloatToStrWD(x, width, decimals);
        FUZZ_CHECK(written.size() >= std::size_t(std::min(width, 255)));
        const double back = StrToFloatOK(TrimBoth(written), ok);
        FUZZ_CHECK(ok && std::isfinite(back));
        FUZZ_CHECK(StrToFloatVal(DelTrailZeros(written)) == back);
        const double unit = std::pow(10.0, -decimals);
        // Beyond the 18 significant digits kept, and the reading's own rounding.
        const double slack = 1e-15 * std::fabs(x);
        if (std::fabs(x) < 1e36)
            FUZZ_CHECK(std::fabs(back - x) <= unit / 2 + slack);
        else
            FUZZ_CHECK(std::fabs(back - x) <= unit * std::fabs(x) + slack);
    }
    std::int32_t n = 0;
    std::memcpy(&n, data, sizeof n);
    FUZZ_CHECK(StrToIntOK(TrimBoth(IntToStrW(n, width)), ok) == n && ok);
    return 0;
}
