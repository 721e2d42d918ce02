#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** A synthetic voice: a gliding glottal tone shaped by moving vowel formants, in syllables, with
    breath noise. It has energy in both the 145 Hz to 600 Hz and the 1 kHz to 8 kHz regions, so
    a render of it shows what each band does. The same every time for the same arguments. */
juce::AudioBuffer<float> makeDemoSignal (double sampleRate, int numChannels, int numSamples);
