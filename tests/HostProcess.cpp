/*
 * Runs a program in a child process, waits for it and reports its exit code and peak memory; it
 * also locates the built bundle and gives tests a folder that vanishes with its object. runToEnd
 * prepares the argument vector and paths before the fork, and the child then redirects its streams
 * and execs.
 */
#include "tests/HostProcess.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
/** Points the descriptor at the file, from the forked child before it execs. */
void redirect (int descriptor, const std::string& path)
{
    if (path.empty())
        return;

    const auto file = open (path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2 (file, descriptor);
}
} // namespace

ArgumentVector::ArgumentVector (const juce::String& program, const juce::StringArray& arguments)
{
    strings.push_back (program.toStdString());

    for (const auto& argument : arguments)
        strings.push_back (argument.toStdString());

    // Pointers are taken in a second pass, because a growing vector may move its strings, and
    // short ones keep their characters inside the object, which would leave earlier pointers
    // dangling.
    for (auto& argument : strings)
        pointers.push_back (argument.data());

    pointers.push_back (nullptr);
}

ProgramEnd runToEnd (const juce::String& program, const juce::StringArray& arguments, const juce::File& output, const juce::File& errors)
{
    ArgumentVector argv (program, arguments);

    // Made before the fork: the child does nothing but redirect and exec.
    const auto outputPath = output.getFullPathName().toStdString();
    const auto errorPath = errors.getFullPathName().toStdString();
    const auto child = fork();

    if (child == 0)
    {
        redirect (STDOUT_FILENO, outputPath);
        redirect (STDERR_FILENO, errorPath);
        execvp (argv.get()[0], argv.get());
        // Reached only if execvp fails. _exit skips the exit handlers and stream buffers copied
        // from the parent; 127 is the code shells use for a command not found.
        _exit (127);
    }

    ProgramEnd end;
    int status = 0;
    rusage usage {};

    // wait4 reports the usage of this child, where getrusage would give the largest of all
    // children waited for. On failure the defaults stay: exit code -1 and 0 KiB.
    if (child > 0 && wait4 (child, &status, 0, &usage) == child)
    {
        // A child ended by SIGTERM, signal 15, gives 143.
        end.exitCode = WIFEXITED (status) ? WEXITSTATUS (status) : 128 + WTERMSIG (status);
        end.peakResidentKilobytes = usage.ru_maxrss;
    }

    return end;
}

juce::File builtBundle()
{
    // The binary sits in Contents/x86_64-linux of the bundle.
    return juce::File (BREVIMO_PLUGIN_BINARY).getParentDirectory().getParentDirectory().getParentDirectory();
}

ScratchFolder::ScratchFolder()
    : folder (juce::File::createTempFile ("brevimo-test"))
{
    folder.createDirectory();
}

ScratchFolder::~ScratchFolder()
{
    folder.deleteRecursively();
}
