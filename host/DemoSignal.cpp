/*
 * Synthesises a repeatable voice-like test signal: a gliding harmonic tone shaped by vowel
 * resonances, plus a little noise, cut into syllables. Channel 0 is computed sample by sample,
 * scaled to a fixed peak and then copied to the others.
 */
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

// Sums four resonance curves at one frequency, each interpolated between two vowels. Formants are
// paired by index, so the table rows must keep the same order. One bandwidth from its centre a
// curve has fallen to half: 730 Hz with width 90 gives 0.5 at 820 Hz.
double formantGain (const Vowel& from, const Vowel& to, double blend, double frequency)
{
    double gain = 0.0;

    for (size_t i = 0; i < from.formants.size(); ++i)
    {
        const auto& a = from.formants[i];
        const auto& b = to.formants[i];
        const auto centre = a.frequency + (b.frequency - a.frequency) * blend;
        const auto width = a.bandwidth + (b.bandwidth - a.bandwidth) * blend;
        const auto peak = a.gain + (b.gain - a.gain) * blend;
        const auto distance = (frequency - centre) / width;
        gain += peak / (1.0 + distance * distance);
    }

    return gain;
}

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

// Needs at least one channel and a positive sample rate.
juce::AudioBuffer<float> makeDemoSignal (double sampleRate, int numChannels, int numSamples)
{
    juce::AudioBuffer<float> buffer (numChannels, numSamples);
    buffer.clear();

    auto* left = buffer.getWritePointer (0);
    const auto nyquist = sampleRate * 0.5;
    // The factor 0.8 lies below the lowest pitch reached, about 0.95 * 0.985 = 0.936 of the
    // fundamental, so there are enough phase slots; at 48 kHz there are 222.
    const int maxHarmonics = (int) std::floor (nyquist / (fundamentalHz * 0.8));
    std::vector<double> harmonicPhases ((size_t) maxHarmonics, 0.0);
    juce::Random random (randomSeed);

    for (int n = 0; n < numSamples; ++n)
    {
        const auto time = n / sampleRate;
        const auto syllable = time / syllableSeconds;
        const auto index = (size_t) std::floor (syllable);
        const auto phase = syllable - std::floor (syllable);
        const auto& vowel = vowels[index % vowels.size()];
        const auto& nextVowel = vowels[(index + 1) % vowels.size()];
        // Stays 0 until phase 0.6 and nears 1 at the end, so the next syllable starts on the vowel
        // already reached.
        const auto blend = juce::jlimit (0.0, 1.0, (phase - 0.6) / 0.4);

        // The pitch glides down over each syllable, like speech intonation.
        const auto pitch = fundamentalHz * (1.15 - 0.2 * phase) * (1.0 + vibratoDepth * std::sin (juce::MathConstants<double>::twoPi * vibratoHz * time));

        double voiced = 0.0;

        for (int k = 1; k <= maxHarmonics; ++k)
        {
            const auto frequency = pitch * k;

            if (frequency >= nyquist * 0.95)
                break;

            auto& harmonicPhase = harmonicPhases[(size_t) k - 1];
            // Phase is accumulated in cycles because the pitch keeps moving; computing it from
            // time and the current frequency would make the wave jump.
            harmonicPhase = std::fmod (harmonicPhase + frequency / sampleRate, 1.0);
            voiced += formantGain (vowel, nextVowel, blend, frequency) / std::sqrt ((double) k) * std::sin (juce::MathConstants<double>::twoPi * harmonicPhase);
        }

        const auto breath = breathLevel * (random.nextFloat() * 2.0f - 1.0f);
        left[n] = (float) ((voiced * 0.06 + breath) * syllableEnvelope (phase));
    }

    const auto peak = buffer.getMagnitude (0, 0, numSamples);

    // Silence or an empty buffer has peak 0 and must not be divided by.
    if (peak > 0.0f)
        buffer.applyGain (0, 0, numSamples, (float) peakLevel / peak);

    for (int channel = 1; channel < numChannels; ++channel)
        buffer.copyFrom (channel, 0, buffer, 0, 0, numSamples);

    return buffer;
}
