/*
 * Corrects parameter entries in a state tree on its way in and out, editing the caller's tree in
 * place and without an undo manager. Both public functions take their IDs from parameterIds and
 * look entries up through findLastEntry. On restore, existing values are corrected before missing
 * entries are added; on save, only entries already present are updated.
 */
#include "engine/ParameterEntries.h"
#include "engine/ValueText.h"

namespace
{
// The names the framework gives an entry's type and properties.
const juce::Identifier entryType { "PARAM" };
const juce::Identifier idProperty { "id" };
const juce::Identifier valueProperty { "value" };

juce::StringArray parameterIds (juce::AudioProcessorValueTreeState& parameters)
{
    juce::StringArray ids;

    for (auto* parameter : parameters.processor.getParameters())
        if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter))
            if (parameters.getParameter (withId->paramID) != nullptr)
                ids.add (withId->paramID);

    return ids;
}

juce::ValueTree findLastEntry (const juce::ValueTree& state, const juce::String& id)
{
    for (auto i = state.getNumChildren(); --i >= 0;)
        if (state.getChild (i).getProperty (idProperty).toString() == id)
            return state.getChild (i);

    return {};
}

// The pointer is used unchecked, so the ID must be one from parameterIds, which keeps only IDs the
// tree state knows.
float currentValue (juce::AudioProcessorValueTreeState& parameters, const juce::String& id)
{
    return parameters.getRawParameterValue (id)->load();
}
} // namespace

void ParameterEntries::prepareForReplacement (juce::ValueTree& newState, juce::AudioProcessorValueTreeState& parameters)
{
    for (auto child : newState)
    {
        if (parameters.getParameter (child.getProperty (idProperty).toString()) == nullptr || ! child.hasProperty (valueProperty))
            continue;

        // The framework reads the text again when it takes the entry: where it would misread it,
        // it is given the number the text means instead.
        const auto text = child.getProperty (valueProperty).toString();

        // For example, "1e-99999" has five exponent digits and becomes 0, while "1e00005" counts
        // as one digit and stays.
        if (ValueText::isBeyondFrameworkReading (text))
            child.setProperty (valueProperty, ValueText::read (text), nullptr);

        if (std::isnan ((float) child.getProperty (valueProperty)))
            child.removeProperty (valueProperty, nullptr);
    }

    for (const auto& id : parameterIds (parameters))
    {
        // An entry that lost its NaN above still counts as present, so it is not filled with the
        // current value here.
        if (! findLastEntry (newState, id).isValid())
        {
            juce::ValueTree entry (entryType);
            entry.setProperty (idProperty, id, nullptr);
            entry.setProperty (valueProperty, currentValue (parameters, id), nullptr);
            newState.appendChild (entry, nullptr);
        }
    }
}

void ParameterEntries::writeCurrentValues (juce::ValueTree& stateCopy, juce::AudioProcessorValueTreeState& parameters)
{
    for (const auto& id : parameterIds (parameters))
    {
        auto entry = findLastEntry (stateCopy, id);
        const auto value = currentValue (parameters, id);

        // A missing value converts to 0, so without hasProperty a parameter at 0 would keep an
        // entry with no value.
        if (entry.isValid() && ! (entry.hasProperty (valueProperty) && (float) entry.getProperty (valueProperty) == value))
            entry.setProperty (valueProperty, value, nullptr);
    }
}
