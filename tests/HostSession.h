#pragma once

#include <juce_core/juce_core.h>

#include <functional>

/** brevimo-host running in the background, as a DAW runs while a user works in it: its output is
    followed line by line as it arrives. Stopped (SIGTERM) when the object goes, if still running. */
class HostSession
{
public:
    explicit HostSession (const juce::StringArray& arguments);

    /** Runs another program (looked up on PATH) in the same way, e.g. our Windows host under env
        and wine. */
    HostSession (const juce::String& program, const juce::StringArray& arguments);
    ~HostSession();

    /** Waits for the next line that starts with the prefix, reading on as lines arrive; returns it,
        or an empty string once the timeout passes or the host ends first. */
    juce::String waitForLine (const juce::String& prefix, int timeoutMs);

    /** Every line printed so far, read without waiting beyond what is already there. */
    juce::StringArray linesSoFar();

    /** Waits until the lines printed from index first on pass the check, reading on as lines
        arrive; returns those lines, as they stand when the check passes, the timeout passes or
        the host ends. */
    juce::StringArray waitForLinesSince (int first, int timeoutMs, const std::function<bool (const juce::StringArray&)>& complete);

    /** Asks the host to stop and waits for it; returns its exit code (-1 on timeout). */
    int stop (int timeoutMs);

    /** Sends the host a signal, as Ctrl-C or a shutdown would; returns 0 once sent. */
    int sendSignal (int signalNumber);

    /** Waits for the host to end by itself; returns its exit code (-1 on timeout). */
    int waitForExit (int timeoutMs);

    juce::String errors() const;

private:
    bool readAvailable (int timeoutMs);

    pid_t child = -1;
    int outputPipe = -1;
    int exitCode = -1;
    juce::String pending;
    juce::StringArray lines;
    int nextUnread = 0;
    juce::File errorFile;

    JUCE_DECLARE_NON_COPYABLE (HostSession)
};
