#pragma once
// The value logic of the numeric edit control without a window: its text, stored value, limits,
// format and key filter. The control (support/gui/NumEdit.h) wraps one of these; the routines
// that set page-2 fields of the geometry window work on copies of it.
//
// The stored value and the limits are 64-bit reals, where the original control kept 80-bit
// extended ones: every value it shows is formatted from, and read back into, a 64-bit real, so
// the wider type would change no text.

#include <cstdint>
#include <string>
#include <string_view>

enum TNumEditValueType : std::uint8_t { vtNmFloat = 0, vtNmInteger = 1 };

class NumEditModel {
public:
    // The text; a new field shows "0.00" until something writes another value or it is entered.
    const std::string& Text() const { return FText; }
    // Every change of the text, typed, pasted or made by the program, passes here and sets the
    // validity. True when the text differs from what it was (the control's change handler runs).
    bool SetText(std::string_view text);
    // The number the text reads as (0 when it is no number); changes nothing.
    double TextValue() const;
    // The number of the current text lies within the limits.
    bool FValid() const { return FIsValid; }

    // Reading Value makes the number of the text the stored value; no limit is applied.
    double Value();
    double StoredValue() const { return FValue; }
    // Writing Value clamps X into the limits; a value equal to the stored one changes nothing,
    // even when the text shows another number. True when the text changed.
    bool SetValue(double x);

    double MinValue() const { return FMinValue; }
    double MaxValue() const { return FMaxValue; }
    // A new limit re-applies the limits to the stored value. True when the text changed.
    bool SetMinValue(double x);
    bool SetMaxValue(double x);
    int Decimals() const { return FDecimals; }
    bool SetDecimals(int n);
    TNumEditValueType ValueType() const { return FValueType; }
    bool SetValueType(TNumEditValueType t);

    // X within the limits while they differ; X itself when they are equal.
    double ClampValue(double x) const;
    // X with `Decimals` decimals, without trailing zeros and trailing point, with a decimal point.
    std::string FormatNumber(double x) const;

    // The key filter: the character that goes in (a comma becomes a point in decimal mode), or
    // U'\0' when it is discarded. It looks at the whole text, selection included, not at the
    // caret. Backspace is U'\b'.
    char32_t FilterKey(char32_t key) const;
    // Entering the field rewrites the text from Value. True when the text changed.
    bool Enter();

private:
    // The text the field shows for X in its mode when it is entered or changes mode.
    std::string ModeText(double x) const;

    std::string FText = "0.00";
    double FValue = 0;
    double FMinValue = 0, FMaxValue = 0;
    int FDecimals = 3;
    TNumEditValueType FValueType = vtNmFloat;
    bool FIsValid = true;
};
