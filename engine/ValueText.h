#pragma once

#include <juce_core/juce_core.h>

/** Reads the number in a parameter entry's "value" text where the framework's own reading would
    go wrong. The framework (juce::CharacterFunctions::readDoubleValue) counts the exponent and the
    digits beyond its buffer in an int, which a long exponent overflows: the number it then loads
    is arbitrary, and the overflow itself is undefined behaviour. */
namespace ValueText
{
/** True when the framework's reading of the text cannot be trusted: the text is longer than
    maximumOrdinaryLength, or its exponent, leading zeros aside, has more digits than
    maximumOrdinaryExponentDigits. Below both, its int arithmetic stays far from overflow. */
bool isBeyondFrameworkReading (const juce::String& text);

/** The number the text means, read with the framework's syntax (leading white space, an optional
    sign, "nan" or "inf" in any case, digits with at most one point, an optional exponent, and
    nothing after the number counted), with an exponent of any length: the nearest double, 0 or
    an infinity where the number lies beyond the doubles, 0 where there are no digits. */
double read (const juce::String& text);

inline constexpr int maximumOrdinaryLength = 1000;
inline constexpr int maximumOrdinaryExponentDigits = 4;
} // namespace ValueText
