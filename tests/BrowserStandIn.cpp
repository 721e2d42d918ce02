/*
 * Puts a shell script named xdg-open first on PATH, so that opening a link appends a line to a
 * text file. The constructor builds the folder and script before it changes PATH; the destructor
 * restores PATH before it deletes them. The query methods reread that file on each call.
 */
#include "tests/BrowserStandIn.h"

#include <cerrno>
#include <cstdlib>
#include <sys/wait.h>

namespace
{
constexpr int pollIntervalMs = 20;
} // namespace

BrowserStandIn::BrowserStandIn()
    : folder (juce::File::createTempFile ("brevimo-browser"))
    , record (folder.getChildFile ("launches.txt"))
    , originalPath (juce::SystemStats::getEnvironmentVariable ("PATH", {}))
    , hadPath (std::getenv ("PATH") != nullptr)
{
    folder.createDirectory();

    // It must succeed: the framework tries real browsers after a failed xdg-open.
    const auto opener = folder.getChildFile ("xdg-open");
    // Appending keeps earlier launches, and "$*" joins the arguments into one line, so one launch
    // gives one line.
    opener.replaceWithText ("#!/bin/sh\nprintf '%s\\n' \"$*\" >> " + record.getFullPathName().quoted ('\'') + "\nexit 0\n",
                            false, false, "\n");
    opener.setExecutePermission (true);

    const auto path = folder.getFullPathName() + (hadPath ? ":" + originalPath : juce::String());
    setenv ("PATH", path.toRawUTF8(), 1);
}

BrowserStandIn::~BrowserStandIn()
{
    // An unset PATH is removed again rather than left as an empty one.
    if (hadPath)
        setenv ("PATH", originalPath.toRawUTF8(), 1);
    else
        unsetenv ("PATH");

    folder.deleteRecursively();
}

juce::StringArray BrowserStandIn::launches() const
{
    juce::StringArray lines;
    // Before the first launch there is no record file; it reads as empty text and gives no lines.
    lines.addLines (record.loadFileAsString());
    lines.removeEmptyStrings();
    return lines;
}

juce::StringArray BrowserStandIn::waitForLaunches (int count, int timeoutMs) const
{
    const auto deadline = juce::Time::currentTimeMillis() + timeoutMs;

    while (launches().size() < count && juce::Time::currentTimeMillis() < deadline)
        juce::Thread::sleep (pollIntervalMs);

    // After a timeout this may hold fewer than count lines, so callers must check the result.
    return launches();
}

juce::StringArray BrowserStandIn::launchesOnceChildProcessesEnd() const
{
    // The framework starts each launch as a child process and never waits for it.
    while (waitpid (-1, nullptr, 0) > 0 || errno == EINTR)
    {
    }

    return launches();
}
