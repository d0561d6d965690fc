/*
 * Keeps a number both as text and as a stored value, which can differ while the user types. The
 * setters work out a number, format it and end in SetText, which replaces the text and checks its
 * number against the limits. Value goes the other way, from the text to the stored number.
 */
#include "support/core/NumEditModel.h"

#include "support/core/ClipStr.h"
#include "support/core/StrUtils.h"

#include <cmath>

bool NumEditModel::SetText(std::string_view text)
{
    const bool changed = text != FText;
    FText = text;
    const double v = TextValue();
    FIsValid = ClampValue(v) == v;
    return changed;
}

double NumEditModel::TextValue() const { return StrToFloatVal(FText); }

double NumEditModel::Value()
{
    FValue = TextValue();
    return FValue;
}

bool NumEditModel::SetValue(double x)
{
    const double v = ClampValue(x);
    if (v == FValue)
        return false;
    FValue = v;
    return SetText(FormatNumber(v));
}

bool NumEditModel::SetMinValue(double x)
{
    if (x == FMinValue)
        return false;
    FMinValue = x;
    return SetValue(FValue);
}

bool NumEditModel::SetMaxValue(double x)
{
    if (x == FMaxValue)
        return false;
    FMaxValue = x;
    return SetValue(FValue);
}

bool NumEditModel::SetDecimals(int n)
{
    if (n == FDecimals)
        return false;
    FDecimals = n;
    // Value() stores the number of the text first, so a typed number is what gets the new format.
    // In whole-number mode just the setting changes.
    return FValueType == vtNmFloat && SetText(FormatNumber(Value()));
}

bool NumEditModel::SetValueType(TNumEditValueType t)
{
    if (t == FValueType)
        return false;
    FValueType = t;
    return SetText(ModeText(Value()));
}

double NumEditModel::ClampValue(double x) const
{
    if (FMinValue == FMaxValue)
        return x;
    return x < FMinValue ? FMinValue : x > FMaxValue ? FMaxValue : x;
}

std::string NumEditModel::FormatNumber(double x) const
{
    return TrimBoth(ReplaceStr(DelTrailZeros(FloatToStrWD(x, 20, FDecimals)), ",", "."));
}

std::string NumEditModel::ModeText(double x) const
{
    if (FValueType == vtNmFloat)
        return FormatNumber(x);
    // The nearest whole number, halves to even; a rounded −0.4 shows no sign.
    const double whole = std::nearbyint(x) + 0.0;
    return TrimBoth(FloatToStrWD(whole, 0, 0));
}

char32_t NumEditModel::FilterKey(char32_t key) const
{
    const bool hasPoint = FText.find('.') != std::string::npos;
    const bool hasMinus = FText.find('-') != std::string::npos;
    // Comes before the point test, so in "1.5" a comma is refused just as a second point is.
    if (FValueType == vtNmFloat && key == U',')
        key = U'.';
    if (key == U'-')
        return hasMinus ? U'\0' : key;
    if (key == U'.')
        return FValueType == vtNmFloat && !hasPoint ? key : U'\0';
    if (key == U'\b' || (key >= U'0' && key <= U'9'))
        return key;
    return U'\0';
}

// The number passes through the stored value: "2.5" in whole-number mode is stored as 2.5 but
// shown as 2.
bool NumEditModel::Enter() { return SetText(ModeText(Value())); }
