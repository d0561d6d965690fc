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
