#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

// The framework's timers and message thread must exist for the whole run, as they do in a host.
int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI framework;
    return RUN_ALL_TESTS();
}
