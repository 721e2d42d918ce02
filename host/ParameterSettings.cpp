/*
 * Finds parameters by name, checks the values given for them and sets them. Validation and
 * application are separate passes using the same lookup and bypass rule, so callers can reject a
 * whole list before changing anything. The bypass takes words or digits, and every other parameter
 * is treated as an amount.
 */
#include "host/ParameterSettings.h"

namespace
{
constexpr double lowestAmount = 0.0;
constexpr double highestAmount = 100.0;

// Compares addresses, so the bypass is recognised whatever its name. A plug-in without one returns
// null, which matches nothing.
bool isBypass (juce::AudioPluginInstance& instance, const juce::AudioProcessorParameter& parameter)
{
    return instance.getBypassParameter() == &parameter;
}

// The match is exact and case-sensitive: "On" is refused.
float bypassValue (const juce::String& text)
{
    if (text == "on" || text == "1")
        return 1.0f;

    if (text == "off" || text == "0")
        return 0.0f;

    throw HostError ("Bypass takes on or off, not \"" + text + "\"");
}

void checkAmount (const juce::String& name, const juce::String& text)
{
    const auto value = text.getDoubleValue();

    // The finite test catches text such as "1e999", which has only permitted characters but
    // overflows a double.
    if (text.isEmpty() || ! text.containsOnly ("0123456789.-+eE") || ! std::isfinite (value))
        throw HostError (name + " takes a number from 0 to 100, not \"" + text + "\"");

    if (value < lowestAmount || value > highestAmount)
        throw HostError (name + " must lie within 0 to 100, not " + text);
}
} // namespace

juce::AudioProcessorParameter& findParameter (juce::AudioPluginInstance& instance, const juce::String& name)
{
    // The first parameter with exactly this name wins.
    for (auto* parameter : instance.getParameters())
        if (parameter->getName (1024) == name)
            return *parameter;

    throw HostError ("the plug-in has no parameter named \"" + name + "\"");
}

void validateAssignments (juce::AudioPluginInstance& instance, const juce::Array<ParameterAssignment>& assignments)
{
    for (const auto& assignment : assignments)
    {
        auto& parameter = findParameter (instance, assignment.name);

        // Called only for its exception; the value is worked out again when the assignment is
        // applied.
        if (isBypass (instance, parameter))
            bypassValue (assignment.value);
        else
            checkAmount (assignment.name, assignment.value);
    }
}

void applyAssignment (juce::AudioPluginInstance& instance, const ParameterAssignment& assignment)
{
    auto& parameter = findParameter (instance, assignment.name);

    const auto normalised = isBypass (instance, parameter) ? bypassValue (assignment.value)
                                                           : parameter.getValueForText (assignment.value);
    parameter.setValue (normalised);
}
