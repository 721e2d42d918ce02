#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** The two reduction levels in decibels for one audio block, from -53 dB (amount 0) to -3 dB (amount 100). */
struct ChainSettings
{
    float deHarshDb = 0.0f;
    float deBrevyDb = 0.0f;
};

/** Reads both amounts once and turns each into its level. A missing parameter, or a read that
    fails for lack of memory, gives the level of amount 0; failures are logged, never thrown. */
ChainSettings getChainSettings (juce::AudioProcessorValueTreeState& state);
