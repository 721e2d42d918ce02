/*
 * Builds both reduction parameters from one shared range, so they differ only in their ID and
 * name.
 */
#include "engine/ParameterLayout.h"

namespace
{
constexpr int parameterVersionHint = 1;
constexpr float rangeStart = 0.0f;
constexpr float rangeEnd = 100.0f;
constexpr float rangeInterval = 0.01f;
constexpr float rangeSkew = 1.0f;
constexpr float defaultValue = 0.0f;

// A skew of 1 keeps the range linear, so a normalised 0.5 is an amount of 50. The ID also
// identifies the parameter's entry in saved states, so renaming it would orphan older entries.
std::unique_ptr<juce::AudioParameterFloat> makeReductionParameter (const char* id)
{
    return std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { id, parameterVersionHint },
                                                        id,
                                                        juce::NormalisableRange<float> (rangeStart, rangeEnd, rangeInterval, rangeSkew),
                                                        defaultValue);
}
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout buildParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    layout.add (makeReductionParameter (ParameterIds::deHarsh));
    layout.add (makeReductionParameter (ParameterIds::deBrevy));
    return layout;
}
