#include "engine/ValueText.h"

#include <charconv>

namespace
{
// Digits beyond these cannot move a number to another nearest double (768 decide the hardest case).
constexpr size_t maximumSignificantDigits = 800;

// An exponent from which no text of a state block brings the number back among the doubles: its
// digits could move the point by no more than the block's length, which is below 2^31.
constexpr juce::int64 exponentBeyondAnyNumber = 10'000'000'000;

// 0.d times ten to these powers lies above the largest double and below half the smallest one.
constexpr juce::int64 overflowingScale = 310;
constexpr juce::int64 underflowingScale = -330;

/** A number's text taken apart as the framework reads it: the number is 0.digits times ten to the
    power of scale, with the sign, unless it is not a number or infinite. */
struct NumberText
{
    bool negative = false;
    bool notANumber = false;
    bool infinite = false;
    std::string significantDigits;
    juce::int64 scale = 0;
    int exponentDigits = 0;
};

NumberText takeApart (const juce::String& text)
{
    NumberText number;
    auto p = text.getCharPointer().findEndOfWhitespace();
    number.negative = *p == '-';

    if (*p == '-' || *p == '+')
        ++p;

    number.notANumber = p.compareIgnoreCaseUpTo (juce::CharPointer_ASCII ("nan"), 3) == 0;
    number.infinite = p.compareIgnoreCaseUpTo (juce::CharPointer_ASCII ("inf"), 3) == 0;

    auto anyDigits = false;
    auto pointFound = false;

    for (;; ++p)
    {
        if (p.isDigit())
        {
            const auto digit = (char) *p;
            anyDigits = true;

            if (number.significantDigits.empty() && digit == '0')
            {
                if (pointFound)
                    --number.scale;

                continue;
            }

            if (! pointFound)
                ++number.scale;

            if (number.significantDigits.size() < maximumSignificantDigits)
                number.significantDigits += digit;
        }
        else if (*p == '.' && ! pointFound)
        {
            pointFound = true;
        }
        else
        {
            break;
        }
    }

    if (! anyDigits || (*p != 'e' && *p != 'E'))
        return number;

    ++p;
    const auto negativeExponent = *p == '-';

    if (*p == '-' || *p == '+')
        ++p;

    juce::int64 exponent = 0;

    for (; p.isDigit(); ++p)
    {
        const auto digit = (juce::int64) (*p - '0');

        if (exponent > 0 || digit > 0)
            ++number.exponentDigits;

        exponent = std::min (exponent * 10 + digit, exponentBeyondAnyNumber);
    }

    number.scale += negativeExponent ? -exponent : exponent;
    return number;
}
} // namespace

bool ValueText::isBeyondFrameworkReading (const juce::String& text)
{
    return text.length() > maximumOrdinaryLength || takeApart (text).exponentDigits > maximumOrdinaryExponentDigits;
}

double ValueText::read (const juce::String& text)
{
    constexpr auto infinity = std::numeric_limits<double>::infinity();
    const auto number = takeApart (text);
    const auto sign = number.negative ? -1.0 : 1.0;

    if (number.notANumber)
        return std::numeric_limits<double>::quiet_NaN();

    if (number.infinite)
        return sign * infinity;

    // The framework reads a text without significant digits, "-0" too, as a plain 0.
    if (number.significantDigits.empty())
        return 0.0;

    if (number.scale <= underflowingScale)
        return sign * 0.0;

    if (number.scale >= overflowingScale)
        return sign * infinity;

    const auto decimal = "0." + number.significantDigits + "e" + std::to_string (number.scale);

    // Left as it is where the number lies just beyond the doubles.
    auto magnitude = number.scale > 0 ? infinity : 0.0;
    std::from_chars (decimal.data(), decimal.data() + decimal.size(), magnitude);
    return sign * magnitude;
}
