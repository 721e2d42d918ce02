#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** Prints each parameter change and gesture that reaches the host, one line each, as it happens:
    "begin NAME", "value NAME NORMALISED TEXT", "end NAME". */
class ParameterEventPrinter : public juce::AudioProcessorListener
{
public:
    explicit ParameterEventPrinter (juce::AudioPluginInstance& instanceToWatch);
    ~ParameterEventPrinter() override;

    void audioProcessorParameterChanged (juce::AudioProcessor*, int parameterIndex, float newValue) override;
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override;
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int parameterIndex) override;
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int parameterIndex) override;

private:
    juce::String parameterName (int parameterIndex) const;
    static void printLine (const juce::String& line);

    juce::AudioPluginInstance& instance;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParameterEventPrinter)
};
