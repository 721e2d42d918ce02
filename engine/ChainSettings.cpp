/*
 * Turns the raw value of each reduction parameter into a level in decibels that rises by half a
 * decibel per unit.
 */
#include "engine/ChainSettings.h"
#include "engine/ParameterLayout.h"

namespace
{
constexpr float decibelsPerUnit = 0.5f;
constexpr float levelAtZero = 53.0f;

// An amount of 50 gives 50 * 0.5 - 53 = -28 dB.
float levelForRawValue (float raw)
{
    const float product = raw * decibelsPerUnit;
    return product - levelAtZero;
}

float readLevel (juce::AudioProcessorValueTreeState& state, const char* parameterId)
{
    const juce::String id (parameterId);
    const auto* value = state.getRawParameterValue (id);
    return levelForRawValue (value != nullptr ? value->load() : 0.0f);
}
} // namespace

ChainSettings getChainSettings (juce::AudioProcessorValueTreeState& state)
{
    // Both levels start at amount 0, so a read that throws leaves its own level and any not yet
    // read at -53 dB.
    ChainSettings settings { levelForRawValue (0.0f), levelForRawValue (0.0f) };

    try
    {
        settings.deHarshDb = readLevel (state, ParameterIds::deHarsh);
        settings.deBrevyDb = readLevel (state, ParameterIds::deBrevy);
    }
    catch (...)
    {
        juce::Logger::writeToLog ("Error in getChainSettings");
    }

    return settings;
}
