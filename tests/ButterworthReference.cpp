/*
 * Turns Butterworth pole angles into first- and second-order sections, runs a signal through them
 * and subtracts two such bands from it. subtractBands gives the same input to both band functions;
 * each goes through band, which has designCut build the sections and filter run them in series. No
 * state outlives a call, so a signal has to be passed whole, not in blocks.
 */
#include "tests/ButterworthReference.h"

#include <cmath>

namespace ButterworthReference
{
namespace
{
constexpr double pi = 3.141592653589793238462643383279502884;

constexpr double deHarshHighPassHz = 1000.0;
constexpr int deHarshHighPassOrder = 4;
constexpr double deHarshLowPassHz = 8000.0;
constexpr int deHarshLowPassOrder = 3;
constexpr double deBrevyHighPassHz = 145.0;
constexpr int deBrevyHighPassOrder = 1;
constexpr double deBrevyLowPassHz = 600.0;
constexpr int deBrevyLowPassOrder = 2;

constexpr double decibelsPerAmount = 0.5;
constexpr double decibelsAtAmountZero = -53.0;

// The analogue prototype H(s) is mapped with s = (1 / K) (1 - 1/z) / (1 + 1/z), K = tan (pi fc / fs),
// which puts the corner exactly at fc.
double prewarped (double cornerHz, double sampleRate)
{
    // Needs 0 < cornerHz < sampleRate / 2: the tangent has its pole at half the rate and is
    // negative just above it. A corner at a quarter of the rate gives tan (pi / 4) = 1.
    return std::tan (pi * cornerHz / sampleRate);
}
} // namespace

Section firstOrderSection (Cut cut, double cornerHz, double sampleRate)
{
    const auto k = prewarped (cornerHz, sampleRate);
    // Multiplying 1 / (s + 1) through by K (1 + 1/z) leaves the denominator (1 + K) + (K - 1) / z,
    // which is then divided by its first term.
    const auto a0 = 1.0 + k;
    const auto a1 = (k - 1.0) / a0;

    if (cut == Cut::lowPass)
        return { k / a0, k / a0, 0.0, a1, 0.0 };

    return { 1.0 / a0, -1.0 / a0, 0.0, a1, 0.0 };
}

Section secondOrderSection (Cut cut, double cornerHz, double q, double sampleRate)
{
    // The prototype's denominator s^2 + s / q + 1.
    const auto k = prewarped (cornerHz, sampleRate);
    const auto a0 = 1.0 + k / q + k * k;
    const auto a1 = 2.0 * (k * k - 1.0) / a0;
    const auto a2 = (1.0 - k / q + k * k) / a0;

    if (cut == Cut::lowPass)
        return { k * k / a0, 2.0 * k * k / a0, k * k / a0, a1, a2 };

    return { 1.0 / a0, -2.0 / a0, 1.0 / a0, a1, a2 };
}

std::vector<Section> designCut (Cut cut, double cornerHz, int order, double sampleRate)
{
    std::vector<Section> sections;

    // The prototype's poles lie on the unit circle at exp (i pi (2m + N - 1) / (2N)), m = 1 to N;
    // a conjugate pair p, conj (p) gives s^2 - 2 Re (p) s + 1, so q = -1 / (2 Re (p)).
    for (int m = 1; 2 * m <= order; ++m)
    {
        // Order 4 gives 5 pi / 8 and 7 pi / 8, so q is about 1.307 and 0.541; order 3 gives 2 pi /
        // 3, so q = 1. The angles stay between pi / 2 and pi, where the cosine is negative, so q
        // is positive.
        const auto angle = pi * (2.0 * m + order - 1.0) / (2.0 * order);
        sections.push_back (secondOrderSection (cut, cornerHz, -1.0 / (2.0 * std::cos (angle)), sampleRate));
    }

    // An odd order leaves one real pole without a partner; order 1 skips the loop and consists of
    // this section alone.
    if (order % 2 == 1)
        sections.push_back (firstOrderSection (cut, cornerHz, sampleRate));

    return sections;
}

std::vector<double> filter (const std::vector<Section>& sections, std::vector<double> signal)
{
    for (const auto& section : sections)
    {
        double s1 = 0.0;
        double s2 = 0.0;

        for (auto& sample : signal)
        {
            const auto x = sample;
            const auto y = section.b0 * x + s1;
            // Takes the old s2, so it has to come before the line that replaces s2.
            s1 = section.b1 * x - section.a1 * y + s2;
            s2 = section.b2 * x - section.a2 * y;
            sample = y;
        }
    }

    return signal;
}

namespace
{
std::vector<double> band (const std::vector<double>& signal, double sampleRate, Reach reach,
                          double highPassHz, int highPassOrder, double lowPassHz, int lowPassOrder)
{
    // Returns before any design, because prewarped has no usable value for such a corner. The
    // zeros keep the signal's length, which subtractBands relies on when it indexes the bands.
    if (reach == Reach::silent)
        return std::vector<double> (signal.size(), 0.0);

    auto sections = designCut (Cut::highPass, highPassHz, highPassOrder, sampleRate);

    if (reach == Reach::wholeBand)
    {
        const auto lowPass = designCut (Cut::lowPass, lowPassHz, lowPassOrder, sampleRate);
        sections.insert (sections.end(), lowPass.begin(), lowPass.end());
    }

    return filter (sections, signal);
}
} // namespace

std::vector<double> deHarshBand (const std::vector<double>& signal, double sampleRate, Reach reach)
{
    return band (signal, sampleRate, reach, deHarshHighPassHz, deHarshHighPassOrder, deHarshLowPassHz, deHarshLowPassOrder);
}

std::vector<double> deBrevyBand (const std::vector<double>& signal, double sampleRate, Reach reach)
{
    return band (signal, sampleRate, reach, deBrevyHighPassHz, deBrevyHighPassOrder, deBrevyLowPassHz, deBrevyLowPassOrder);
}

double gainForAmount (double amount)
{
    // Amount 50 gives -53 + 25 = -28 dB, a factor of about 0.04.
    return std::pow (10.0, (decibelsAtAmountZero + amount * decibelsPerAmount) / 20.0);
}

std::vector<double> subtractBands (const std::vector<double>& signal, double sampleRate,
                                   double deHarshAmount, double deBrevyAmount, Reach deHarshReach, Reach deBrevyReach)
{
    // Both bands are taken from the untouched input, so neither subtraction changes what the other
    // filter sees.
    const auto deHarsh = deHarshBand (signal, sampleRate, deHarshReach);
    const auto deBrevy = deBrevyBand (signal, sampleRate, deBrevyReach);
    const auto deHarshGain = gainForAmount (deHarshAmount);
    const auto deBrevyGain = gainForAmount (deBrevyAmount);

    auto result = signal;

    for (size_t i = 0; i < result.size(); ++i)
        result[i] -= deHarsh[i] * deHarshGain + deBrevy[i] * deBrevyGain;

    return result;
}
} // namespace ButterworthReference
