#pragma once

#include <vector>

/** What the plug-in should output, computed in double precision straight from the Butterworth
    pole positions and the bilinear transform; shares no code or formula with the plug-in's designs. */
namespace ButterworthReference
{
/** One section, normalised so that a0 = 1; a first-order section has b2 = a2 = 0. */
struct Section
{
    double b0, b1, b2, a1, a2;
};

enum class Cut
{
    highPass,
    lowPass
};

/** A first-order section with its corner at cornerHz. */
Section firstOrderSection (Cut cut, double cornerHz, double sampleRate);

/** A second-order section with its corner at cornerHz and quality factor q. */
Section secondOrderSection (Cut cut, double cornerHz, double q, double sampleRate);

/** The sections of a Butterworth cut, in no particular order; the corner lies below half the rate. */
std::vector<Section> designCut (Cut cut, double cornerHz, int order, double sampleRate);

/** Runs the signal through each section in turn. */
std::vector<double> filter (const std::vector<Section>& sections, std::vector<double> signal);

/** What is left of a band at a rate that cannot hold all of it; the caller says which. */
enum class Reach
{
    wholeBand,     // both corners lie below half the rate
    highPassAlone, // the low-pass corner lies at or above half the rate, so there is nothing left to cut
    silent         // the high-pass corner lies at or above half the rate, so nothing of the band passes
};

/** The 1 kHz to 8 kHz band: a fourth-order high-pass at 1000 Hz, then a third-order low-pass at 8000 Hz. */
std::vector<double> deHarshBand (const std::vector<double>& signal, double sampleRate, Reach reach = Reach::wholeBand);

/** The 145 Hz to 600 Hz band: a first-order high-pass at 145 Hz, then a second-order low-pass at 600 Hz. */
std::vector<double> deBrevyBand (const std::vector<double>& signal, double sampleRate, Reach reach = Reach::wholeBand);

/** The linear gain at which a band is subtracted for an amount from 0 (-53 dB) to 100 (-3 dB). */
double gainForAmount (double amount);

/** The signal less each band, as far as it reaches, scaled by the gain of its amount. */
std::vector<double> subtractBands (const std::vector<double>& signal, double sampleRate,
                                   double deHarshAmount, double deBrevyAmount,
                                   Reach deHarshReach = Reach::wholeBand, Reach deBrevyReach = Reach::wholeBand);
} // namespace ButterworthReference
