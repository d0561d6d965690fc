#pragma once
// A calculation that meets an arithmetic fault (a division by zero, the root or logarithm of a
// negative number, a non-finite result) or a refusal ends with a CalcError: the window shows its
// text in a message box, and nothing of the calculation is written or marked as done.

#include <cmath>
#include <stdexcept>
#include <string>

class CalcError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A load regime with a load, speed or number of cycles of 0 or less, or blank: a refusal of its
// own kind, which the window shows as a warning and not as a stop, on the regime's row (from 1).
class RegimeError : public CalcError {
public:
    RegimeError(const std::string& text, int row) : CalcError(text), FRow(row) {}
    int Row() const { return FRow; }

private:
    int FRow;
};

// Ends the calculation with an arithmetic fault, naming the quantity.
[[noreturn]] inline void ArithmeticFault(const char* what)
{
    throw CalcError(std::string("Арифметическая ошибка при вычислении величины ") + what);
}

// The value itself when it is finite; otherwise the calculation ends, naming the quantity.
inline double Finite(double value, const char* what)
{
    if (!std::isfinite(value))
        ArithmeticFault(what);
    return value;
}
