#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** A synthetic voice: a gliding glottal tone shaped by moving vowel formants, in syllables, with
    breath noise. It has energy in both the 145 Hz to 600 Hz and the 1 kHz to 8 kHz regions, so
    a render of it shows what each band does. Made block by block, and the same every time for the
    same sample rate, whatever the block sizes. */
class DemoSignal
{
public:
    explicit DemoSignal (double sampleRate);

    /** Fills every channel of the block with the next samples of the voice. */
    void read (juce::AudioBuffer<float>& block);

private:
    DemoSignal (double sampleRate, float gain);

    static float levelGain (double sampleRate);
    float nextSample();
    void makeNextStretch();

    double sampleRate;
    float gain;
    int maxHarmonics;
    juce::int64 stretchStart = 0;
    double fundamentalPhase = 0.0;
    juce::Random random;
    std::vector<double> levels;
    std::vector<double> fallOffs;
    std::vector<float> stretch;
    size_t nextInStretch;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DemoSignal)
};
