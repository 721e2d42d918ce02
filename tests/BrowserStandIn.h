#pragma once

#include <juce_core/juce_core.h>

/** Stands in for the desktop's browser opener while it lives: an "xdg-open" of its own comes first
    on PATH, for this process and the programs it starts, and records each address it is given
    instead of opening a browser. */
class BrowserStandIn
{
public:
    BrowserStandIn();
    ~BrowserStandIn();

    /** The addresses recorded so far, one per launch, in the order they came. */
    juce::StringArray launches() const;

    /** Waits until at least count launches are recorded or the timeout passes; returns launches(). */
    juce::StringArray waitForLaunches (int count, int timeoutMs) const;

    /** Waits for every child process of this program to end, so that each launch this very process
        started is recorded, including those that should not have happened; returns launches().
        For tests that launch from their own process and start no other child process; they call it
        before the stand-in goes, so that no launch outlives it. */
    juce::StringArray launchesOnceChildProcessesEnd() const;

private:
    juce::File folder;
    juce::File record;
    juce::String originalPath;
    bool hadPath;

    JUCE_DECLARE_NON_COPYABLE (BrowserStandIn)
};
