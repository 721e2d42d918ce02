/*
 * Runs a program as a child process and follows its standard output through a pipe, while its
 * error output goes to a temporary file. Bytes enter through readAvailable, which cuts them into
 * lines for the waiting methods to search or copy. While exitCode is negative no exit has been
 * recorded, and once outputPipe is negative no more output can come; the waits rely on both.
 */
#include "tests/HostSession.h"
#include "tests/HostTestSupport.h"

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

HostSession::HostSession (const juce::StringArray& arguments)
    : HostSession (BREVIMO_HOST_PATH, arguments)
{
}

HostSession::HostSession (const juce::String& program, const juce::StringArray& arguments)
    : errorFile (juce::File::createTempFile ("brevimo-host-stderr.txt"))
{
    ArgumentVector argv (program, arguments);

    int fds[2];

    if (pipe (fds) != 0)
        return;

    // Made before the fork, like argv, so that the child has no strings to build between fork and
    // exec.
    const auto errorPath = errorFile.getFullPathName().toStdString();
    child = fork();

    if (child == 0)
    {
        const auto err = open (errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2 (fds[1], STDOUT_FILENO);
        dup2 (err, STDERR_FILENO);
        close (fds[0]);
        execvp (argv.get()[0], argv.get());
        // Reached only when execvp fails. _exit skips the exit handlers and stdio buffers
        // inherited from the parent, and waitForExit then reports 127.
        _exit (127);
    }

    // While the parent held this write end, read would never report the end of the output.
    close (fds[1]);
    outputPipe = fds[0];
}

HostSession::~HostSession()
{
    stop (5000);

    if (child > 0 && exitCode < 0)
    {
        kill (child, SIGKILL);
        waitpid (child, nullptr, 0);
    }

    if (outputPipe >= 0)
        close (outputPipe);

    errorFile.deleteFile();
}

bool HostSession::readAvailable (int timeoutMs)
{
    if (outputPipe < 0)
        return false;

    pollfd descriptor { outputPipe, POLLIN, 0 };

    if (poll (&descriptor, 1, timeoutMs) <= 0)
        return false;

    char buffer[4096];
    const auto count = read (outputPipe, buffer, sizeof (buffer));

    // Setting outputPipe to -1 lets callers tell the end of the output from a mere timeout, which
    // also returns false.
    if (count <= 0)
    {
        close (outputPipe);
        outputPipe = -1;
        return false;
    }

    pending += juce::String::fromUTF8 (buffer, (int) count);

    // After "ab\ncd", "ab" becomes a line and "cd" stays in pending until its newline arrives.
    while (pending.contains ("\n"))
    {
        lines.add (pending.upToFirstOccurrenceOf ("\n", false, false));
        pending = pending.fromFirstOccurrenceOf ("\n", false, false);
    }

    return true;
}

juce::String HostSession::waitForLine (const juce::String& prefix, int timeoutMs)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    for (;;)
    {
        while (nextUnread < lines.size())
        {
            // Lines passed over count as read, so a later call with another prefix does not find
            // them.
            const auto& line = lines[nextUnread++];

            if (line.startsWith (prefix))
                return line;
        }

        const auto now = juce::Time::getMillisecondCounter();

        if (now >= deadline || (! readAvailable ((int) (deadline - now)) && outputPipe < 0))
            return {};
    }
}

juce::StringArray HostSession::linesSoFar()
{
    // Leaves nextUnread alone, so waitForLine can still return the lines gathered here.
    while (readAvailable (0))
    {
    }

    return lines;
}

juce::StringArray HostSession::waitForLinesSince (int first, int timeoutMs, const std::function<bool (const juce::StringArray&)>& complete)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    for (;;)
    {
        auto since = lines;
        since.removeRange (0, first);
        const auto now = juce::Time::getMillisecondCounter();

        // The check comes first, so it runs at least once even with a timeout of 0.
        if (complete (since) || now >= deadline || (! readAvailable ((int) (deadline - now)) && outputPipe < 0))
            return since;
    }
}

int HostSession::stop (int timeoutMs)
{
    sendSignal (SIGTERM);
    return waitForExit (timeoutMs);
}

int HostSession::sendSignal (int signalNumber)
{
    // Once the child has been reaped its process ID may be given to another process, so nothing is
    // sent.
    return child > 0 && exitCode < 0 ? kill (child, signalNumber) : -1;
}

int HostSession::waitForExit (int timeoutMs)
{
    if (child <= 0 || exitCode >= 0)
        return exitCode;

    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    while (juce::Time::getMillisecondCounter() < deadline)
    {
        int status = 0;

        if (waitpid (child, &status, WNOHANG) == child)
        {
            // Death by a signal also gives a code of at least 0, which marks the child as reaped:
            // SIGTERM (15) gives 143.
            exitCode = WIFEXITED (status) ? WEXITSTATUS (status) : 128 + WTERMSIG (status);
            linesSoFar();
            return exitCode;
        }

        // Once the output has ended there is nothing to wait on but the clock.
        if (! readAvailable (10) && outputPipe < 0)
            juce::Thread::sleep (10);
    }

    return -1;
}

juce::String HostSession::errors() const
{
    return errorFile.loadFileAsString();
}
