#include "host/DemoSignal.h"

namespace
{
constexpr double peakLevel = 0.5;
constexpr double syllableSeconds = 0.42;
constexpr double fundamentalHz = 135.0;
constexpr double vibratoHz = 5.2;
constexpr double vibratoDepth = 0.015;
constexpr float breathLevel = 0.012f;
// A fixed seed makes the noise identical on each call.
constexpr int randomSeed = 0x4b6f7276;

// The pitch and the formants move slowly: the harmonics' levels, worked out afresh for each
// stretch of this many samples, change the voice far less than its breath does.
constexpr size_t stretchLength = 32;
constexpr size_t samplesAtATime = 8;

struct Formant
{
    double frequency;
    double bandwidth;
    double gain;
};

struct Vowel
{
    std::array<Formant, 4> formants;
};

// /a/, /e/, /i/, /o/, /u/ with a presence peak that gives the voice its edge.
const std::array<Vowel, 5> vowels { {
    { { { { 730, 90, 1.0 }, { 1090, 110, 0.5 }, { 2440, 170, 0.25 }, { 3500, 300, 0.18 } } } },
    { { { { 530, 70, 1.0 }, { 1840, 110, 0.45 }, { 2480, 160, 0.3 }, { 3600, 300, 0.18 } } } },
    { { { { 270, 60, 1.0 }, { 2290, 120, 0.35 }, { 3010, 200, 0.3 }, { 3800, 300, 0.15 } } } },
    { { { { 570, 80, 1.0 }, { 840, 90, 0.55 }, { 2410, 170, 0.2 }, { 3400, 300, 0.12 } } } },
    { { { { 300, 60, 1.0 }, { 870, 90, 0.4 }, { 2240, 170, 0.15 }, { 3300, 300, 0.1 } } } },
} };

/** The level of each harmonic of the pitch, the first at levels[0]: the vowel's formant curves
    added up, then scaled by the harmonic's fall-off. */
void harmonicLevels (const Vowel& from, const Vowel& to, double blend, double pitch, const double* fallOffs, double* levels, int numHarmonics)
{
    constexpr size_t numFormants = std::tuple_size_v<decltype (Vowel::formants)>;
    std::array<double, numFormants> centres, squaredWidths, peaks;

    for (size_t i = 0; i < numFormants; ++i)
    {
        const auto& a = from.formants[i];
        const auto& b = to.formants[i];
        const auto width = a.bandwidth + (b.bandwidth - a.bandwidth) * blend;
        centres[i] = a.frequency + (b.frequency - a.frequency) * blend;
        squaredWidths[i] = width * width;
        peaks[i] = (a.gain + (b.gain - a.gain) * blend) * squaredWidths[i];
    }

    for (int k = 0; k < numHarmonics; ++k)
    {
        const auto frequency = pitch * (k + 1);

        // Each formant is peak / (1 + ((f - centre) / width)^2); added as fractions over one
        // denominator they take a single division.
        double numerator = 0.0, denominator = 1.0;

        for (size_t i = 0; i < numFormants; ++i)
        {
            const auto distance = frequency - centres[i];
            const auto formantDenominator = squaredWidths[i] + distance * distance;
            numerator = numerator * formantDenominator + peaks[i] * denominator;
            denominator *= formantDenominator;
        }

        levels[k] = numerator / denominator * fallOffs[k];
    }
}

// The pitch glides down over each syllable, like speech intonation, with a slight vibrato.
double pitchAt (double syllablePhase, double vibratoSine)
{
    return fundamentalHz * (1.15 - 0.2 * syllablePhase) * (1.0 + vibratoDepth * vibratoSine);
}

/** A turn by an angle given by its cosine and sine. */
struct Turn
{
    double cosine = 1.0;
    double sine = 0.0;

    static Turn by (double angle) { return { std::cos (angle), std::sin (angle) }; }

    /** The turn by the small angle a sample advances the voice's phase by, from the Taylor series:
        exact to rounding for angles below 0.2, and much cheaper than a cosine and a sine. */
    static Turn bySmall (double angle)
    {
        const auto squared = angle * angle;
        return { 1.0 - squared / 2.0 * (1.0 - squared / 12.0 * (1.0 - squared / 30.0 * (1.0 - squared / 56.0))),
                 angle * (1.0 - squared / 6.0 * (1.0 - squared / 20.0 * (1.0 - squared / 42.0 * (1.0 - squared / 72.0)))) };
    }

    Turn then (const Turn& other) const
    {
        return { cosine * other.cosine - sine * other.sine, sine * other.cosine + cosine * other.sine };
    }
};

// Expects a phase from 0 up to 1. The pieces meet without a jump: up to 1 at 0.08, down to 0.65 at
// 0.85, then to 0 at the end.
double syllableEnvelope (double phase)
{
    // A quick attack and a slower release, with a short gap between syllables.
    if (phase < 0.08)
        return phase / 0.08;

    if (phase < 0.85)
        return 1.0 - 0.35 * (phase - 0.08) / 0.77;

    return 0.65 * (1.0 - (phase - 0.85) / 0.15);
}
} // namespace

DemoSignal::DemoSignal (double rate)
    : DemoSignal (rate, levelGain (rate))
{
}

DemoSignal::DemoSignal (double rate, float gainToApply)
    : sampleRate (rate),
      gain (gainToApply),
      maxHarmonics ((int) std::floor (sampleRate * 0.5 / (fundamentalHz * 0.8))),
      random (randomSeed),
      levels ((size_t) std::max (0, maxHarmonics)),
      fallOffs (levels.size()),
      stretch (stretchLength),
      nextInStretch (stretch.size())
{
    // The harmonics fall off with the square root of their number.
    for (size_t k = 0; k < fallOffs.size(); ++k)
        fallOffs[k] = 1.0 / std::sqrt ((double) k + 1.0);
}

void DemoSignal::read (juce::AudioBuffer<float>& block)
{
    auto* left = block.getWritePointer (0);

    for (int n = 0; n < block.getNumSamples(); ++n)
        left[n] = nextSample() * gain;

    for (int channel = 1; channel < block.getNumChannels(); ++channel)
        block.copyFrom (channel, 0, block, 0, 0, block.getNumSamples());
}

// One round of all the vowels sets the level, so that a demo begins the same whatever its length.
float DemoSignal::levelGain (double sampleRate)
{
    DemoSignal probe (sampleRate, 1.0f);
    const auto numSamples = (int) std::ceil (syllableSeconds * (double) vowels.size() * sampleRate);
    float peak = 0.0f;

    for (int n = 0; n < numSamples; ++n)
        peak = std::max (peak, std::abs (probe.nextSample()));

    return peak > 0.0f ? (float) peakLevel / peak : 1.0f;
}

float DemoSignal::nextSample()
{
    if (nextInStretch == stretch.size())
        makeNextStretch();

    return stretch[nextInStretch++];
}

void DemoSignal::makeNextStretch()
{
    constexpr auto twoPi = juce::MathConstants<double>::twoPi;
    std::array<double, stretchLength> phases {}, sines {}, twiceCosines {};

    // The vibrato and the voice's phase turn from sample to sample; each stretch starts them
    // afresh from their exact angles, so that rounding never adds up.
    auto vibrato = Turn::by (twoPi * vibratoHz * (double) stretchStart / sampleRate);
    const auto vibratoStep = Turn::by (twoPi * vibratoHz / sampleRate);
    auto voice = Turn::by (twoPi * fundamentalPhase);

    // The formants and the number of harmonics below the top follow the stretch's first sample.
    const auto firstSyllable = (double) stretchStart / sampleRate / syllableSeconds;
    const auto firstPitch = pitchAt (firstSyllable - std::floor (firstSyllable), vibrato.sine);

    for (size_t j = 0; j < stretch.size(); ++j)
    {
        const auto syllable = (double) (stretchStart + (juce::int64) j) / sampleRate / syllableSeconds;
        phases[j] = syllable - std::floor (syllable);

        const auto pitch = pitchAt (phases[j], vibrato.sine);
        vibrato = vibrato.then (vibratoStep);

        fundamentalPhase += pitch / sampleRate;
        voice = voice.then (Turn::bySmall (twoPi * pitch / sampleRate));
        sines[j] = voice.sine;
        twiceCosines[j] = 2.0 * voice.cosine;
    }

    fundamentalPhase -= std::floor (fundamentalPhase);

    const auto index = (size_t) std::floor (firstSyllable);
    const auto blend = juce::jlimit (0.0, 1.0, (phases[0] - 0.6) / 0.4);
    const auto highestHz = sampleRate * 0.5 * 0.95;
    const auto numHarmonics = std::min (maxHarmonics, (int) std::max (0.0, std::ceil (highestHz / firstPitch) - 1.0));

    harmonicLevels (vowels[index % vowels.size()], vowels[(index + 1) % vowels.size()], blend, firstPitch, fallOffs.data(), levels.data(), numHarmonics);

    // Every harmonic's phase is a multiple of the fundamental's, so Clenshaw's recurrence sums
    // the levels times sin (k x) from one sine and cosine per sample. A few samples at a time
    // keep the recurrence in registers, and the part of each step that does not wait for the step
    // before goes first.
    std::array<double, stretchLength> sums {};

    for (size_t first = 0; first < stretch.size(); first += samplesAtATime)
    {
        std::array<double, samplesAtATime> above {}, twoAbove {}, twiceCosine {};
        std::copy_n (twiceCosines.begin() + (std::ptrdiff_t) first, samplesAtATime, twiceCosine.begin());

        for (auto k = numHarmonics; k > 0; --k)
        {
            const auto level = levels[(size_t) k - 1];

            for (size_t j = 0; j < samplesAtATime; ++j)
            {
                const auto next = (level - twoAbove[j]) + twiceCosine[j] * above[j];
                twoAbove[j] = above[j];
                above[j] = next;
            }
        }

        std::copy (above.begin(), above.end(), sums.begin() + (std::ptrdiff_t) first);
    }

    for (size_t j = 0; j < stretch.size(); ++j)
    {
        const auto voiced = sums[j] * sines[j];
        const auto breath = breathLevel * (random.nextFloat() * 2.0f - 1.0f);
        stretch[j] = (float) ((voiced * 0.06 + breath) * syllableEnvelope (phases[j]));
    }

    stretchStart += (juce::int64) stretch.size();
    nextInStretch = 0;
}
