/*
 * Checks what becomes of the file named by --out when a write fails, when the name is a FIFO, a
 * device node or a symbolic link, and when a signal stops a render. Most checks follow one
 * pattern: note the folder's entries, run the host, then compare exit code, messages, file type or
 * content, and the entries again. Runs that end by themselves go through runHost, while those that
 * need a signal or a shell around them use HostSession. The full disk is imitated by a file-size
 * limit set in a shell that then turns into the host.
 */
#include "tests/HostSession.h"
#include "tests/HostTestSupport.h"
#include "tests/TestSignals.h"

#include <csignal>
#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace
{
// Bounds each single wait on a session or a FIFO, not a whole test: a window run waits in turn for
// its pid, its window and its exit.
constexpr int hostTimeoutMs = 20000;
constexpr double sampleRate = 48000.0;
const juce::String earlierContent { "earlier result" };

/** Every entry of a folder, hidden ones too, so that a temporary file left behind shows. */
juce::StringArray entriesOf (const juce::File& folder)
{
    juce::StringArray names;

    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
        names.add (entry.getFile().getFileName());

    // A directory is listed in no fixed order; sorting lets two snapshots be compared with ==.
    names.sort (false);
    return names;
}

mode_t fileType (const juce::File& file)
{
    struct stat status;
    // lstat looks at the link itself, where stat would follow it and report the target's type. A
    // path that cannot be examined gives 0, which equals none of the types compared here.
    return lstat (file.getFullPathName().toRawUTF8(), &status) == 0 ? (status.st_mode & S_IFMT) : 0;
}

/** A command that writes --out, the file-size limit (in KiB) it is to run into, and whether it runs
    until told to stop, as the window does. */
struct WritingCommand
{
    const char* name;
    juce::StringArray arguments;
    int limitKilobytes;
    bool runsUntilStopped = false;
};

// Prepares the input files and returns the runs that read them, so the inputs folder must outlive
// those runs. The arguments lack --out, because runUnderFileSizeLimit adds it.
std::vector<WritingCommand> writingCommands (const ScratchFolder& inputs)
{
    const auto bundle = builtBundle().getFullPathName();
    writeWav (inputs.file ("short.wav"), TestSignals::makeNoise (2, 1000, 0.5f, 3), sampleRate);
    // Even at 16 bits a sample, 48000 stereo frames come to 192000 bytes, almost three times the
    // 64 KiB limit, so a render of this length fails midway and not at its first write.
    writeWav (inputs.file ("second.wav"), TestSignals::makeNoise (2, (int) sampleRate, 0.5f, 5), sampleRate);
    // load-state needs a complete state file to read, so it is saved here, by a run without the
    // limit.
    runHost ({ "save-state", bundle, "--set", "DeHarsh=37.5", "--out", inputs.file ("state.bin").getFullPathName() });

    // Nothing fits, or for the longer render its header and first blocks fit and the rest does not.
    return { { "render of a short file", { "render", bundle, "--in", inputs.file ("short.wav").getFullPathName() }, 0 },
             { "render of a second of audio, cut short", { "render", bundle, "--in", inputs.file ("second.wav").getFullPathName() }, 64 },
             { "render of the demo", { "render", bundle, "--seconds", "0.5" }, 0 },
             { "save-state", { "save-state", bundle, "--set", "DeBrevy=80" }, 0 },
             { "load-state --out", { "load-state", bundle, "--in", inputs.file ("state.bin").getFullPathName() }, 0 },
             { "window --out", { "window", bundle }, 0, true } };
}

/** How a command under the file-size limit ended, and every line it printed. */
struct LimitedRun
{
    int exitCode = -1;
    juce::StringArray lines;
};

/** Runs the command with its standard error folded into its output, under a shell that set the
    file-size limit and ignores the signal that would end it, so that writes beyond the limit fail
    with EFBIG as on a full disk. A window opens on an X server of its own, out of the way of the
    editor tests' windows, and is closed by a signal to the host itself. */
LimitedRun runUnderFileSizeLimit (const WritingCommand& command, const juce::File& output)
{
    juce::StringArray arguments;

    // For the window the session's program is the X server wrapper, so bash moves from the
    // program's place to the front of the arguments.
    if (command.runsUntilStopped)
        arguments.add ("bash");

    // After bash -c and the script, the next word becomes $0 and the rest $@, so the host path and
    // its arguments reach exec without being quoted into the script. exec keeps the process ID, so
    // the pid echoed before it is the host's own. An ignored signal stays ignored across exec,
    // which is why the trap set in the shell still holds in the host.
    arguments.addArray ({ "-c", "trap '' XFSZ; ulimit -f " + juce::String (command.limitKilobytes) + "; echo \"pid $$\"; exec \"$0\" \"$@\" 2>&1", BREVIMO_HOST_PATH });
    arguments.addArray (command.arguments);
    arguments.addArray ({ "--out", output.getFullPathName() });

    HostSession host (command.runsUntilStopped ? BREVIMO_WITH_XVFB : "bash", arguments);
    // "pid 1234" gives 1234; text without "pid " leaves an empty string and gives 0.
    const auto hostProcess = (pid_t) host.waitForLine ("pid ", hostTimeoutMs).fromFirstOccurrenceOf ("pid ", false, false).getIntValue();

    if (command.runsUntilStopped)
    {
        // Makes sure the signal meets a host that has its window up and not one that is still
        // starting.
        EXPECT_TRUE (host.waitForLine ("window ", hostTimeoutMs).isNotEmpty()) << host.errors();

        // kill with process ID 0 would signal the test's own process group, so a pid that was not
        // read must not get there.
        if (hostProcess > 0)
            kill (hostProcess, SIGTERM);
    }

    // The exit comes first, so that the lines taken next include the final one, which the test
    // compares.
    const auto exitCode = host.waitForExit (hostTimeoutMs);
    return { exitCode, host.linesSoFar() };
}

/** Reads a FIFO from another thread until its writer closes it, or gives up after the timeout. */
std::future<juce::MemoryBlock> readFifo (const juce::File& fifo)
{
    // The path is copied into the lambda, so the thread does not depend on the caller's File. The
    // future of std::async joins its thread when destroyed, so a test that leaves early still
    // waits for the reader, which the deadline bounds.
    return std::async (std::launch::async, [path = fifo.getFullPathName().toStdString()]
                       {
                           juce::MemoryBlock received;
                           // A blocking open for reading would wait for a writer, and with a host
                           // that never opens the FIFO the thread would hang beyond the reach of
                           // the deadline. With O_NONBLOCK the open returns at once.
                           const auto descriptor = open (path.c_str(), O_RDONLY | O_NONBLOCK);
                           const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) hostTimeoutMs;

                           while (descriptor >= 0 && juce::Time::getMillisecondCounter() < deadline)
                           {
                               pollfd waiting { descriptor, POLLIN, 0 };

                               // On Linux a FIFO that has had no writer since this open reports no
                               // hang-up, so poll times out after 100 ms and the loop checks the
                               // deadline again.
                               if (poll (&waiting, 1, 100) <= 0)
                                   continue;

                               char buffer[4096];
                               const auto count = read (descriptor, buffer, sizeof (buffer));

                               // POLLHUP can be set while bytes are still in the FIFO, so data is
                               // taken first and the hang-up ends the loop only once read has
                               // nothing more to give.
                               if (count > 0)
                                   received.append (buffer, (size_t) count);
                               else if ((waiting.revents & POLLHUP) != 0)
                                   break;
                           }

                           if (descriptor >= 0)
                               close (descriptor);

                           return received;
                       });
}
} // namespace

TEST (HostOutputFile, FullDiskFailsEveryWritingCommandAndKeepsTheOldFile)
{
    // The inputs have a folder of their own, so the entries compared below are the output file and
    // whatever the host leaves beside it.
    ScratchFolder inputs;

    for (const auto& command : writingCommands (inputs))
    {
        SCOPED_TRACE (command.name);
        ScratchFolder scratch;
        const auto output = scratch.file ("out.file");
        output.replaceWithText (earlierContent);
        const auto entriesBefore = entriesOf (scratch.folder);

        const auto run = runUnderFileSizeLimit (command, output);
        const auto& lines = run.lines;
        const auto everything = lines.joinIntoString ("\n");

        EXPECT_EQ (run.exitCode, 1) << everything;
        // "File too large" is the system's text for EFBIG, so the real reason must reach the user,
        // and as the last line printed.
        EXPECT_EQ (lines[lines.size() - 1], "brevimo-host: error: cannot write " + output.getFullPathName() + ": File too large") << everything;
        // None of the success messages may appear. On the list, contains matches a whole line, so
        // "closed" counts only when it stands alone, while the other two are found anywhere in the
        // text.
        EXPECT_FALSE (everything.contains ("rendered") || everything.contains ("saved") || lines.contains ("closed")) << everything;
        EXPECT_EQ (output.loadFileAsString(), earlierContent);
        EXPECT_EQ (entriesOf (scratch.folder), entriesBefore);
    }
}

TEST (HostOutputFile, FifoIsWrittenThroughAndNeverReplaced)
{
    ScratchFolder scratch;
    const auto bundle = builtBundle().getFullPathName();
    const auto stateFile = scratch.file ("state.bin");
    ASSERT_EQ (runHost ({ "save-state", bundle, "--set", "DeHarsh=37.5", "--out", stateFile.getFullPathName() }).exitCode, 0);

    juce::MemoryBlock expected;
    ASSERT_TRUE (stateFile.loadFileAsData (expected));

    const auto fifo = scratch.file ("fifo");
    ASSERT_EQ (mkfifo (fifo.getFullPathName().toRawUTF8(), 0644), 0);

    struct Row
    {
        const char* name;
        juce::StringArray arguments;
    };

    // Both write the very chunk that was saved.
    const Row rows[] = { { "save-state", { "save-state", bundle, "--set", "DeHarsh=37.5" } },
                         { "load-state --out", { "load-state", bundle, "--in", stateFile.getFullPathName() } } };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        // The reader has to be there before the host starts, since opening a FIFO for writing
        // without one blocks or fails, depending on the flags.
        auto received = readFifo (fifo);
        auto arguments = row.arguments;
        arguments.addArray ({ "--out", fifo.getFullPathName() });
        const auto run = runHost (arguments);

        EXPECT_EQ (run.exitCode, 0) << run.errors;
        // get() waits for the reader to finish and close its end, so the full content is compared
        // and the next row can use the same FIFO.
        EXPECT_EQ (received.get(), expected);
        EXPECT_EQ (fileType (fifo), (mode_t) S_IFIFO);
    }

    // A WAV file is finished by going back to its header, which a FIFO cannot do.
    const auto entriesBefore = entriesOf (scratch.folder);
    // No reader is started for this run, so the refusal must come without anyone at the other end.
    const auto render = runHost ({ "render", bundle, "--seconds", "0.1", "--out", fifo.getFullPathName() });

    EXPECT_EQ (render.exitCode, 1);
    EXPECT_EQ (render.errors, "brevimo-host: error: cannot write " + fifo.getFullPathName() + ": a WAV file needs a file it can seek in, not a FIFO\n");
    EXPECT_EQ (fileType (fifo), (mode_t) S_IFIFO);
    EXPECT_EQ (entriesOf (scratch.folder), entriesBefore);
}

TEST (HostOutputFile, DeviceNodeIsWrittenToAndNeverReplaced)
{
    ScratchFolder scratch;
    const auto bundle = builtBundle().getFullPathName();

    // Only root may make a device node, and only root could replace /dev/null; others write to it.
    auto device = juce::File ("/dev/null");
    const auto ownNode = scratch.file ("null");

    // Major 1, minor 3 is the null device on Linux. Where mknod fails even for root, as in some
    // containers, the system's /dev/null stays the target.
    if (geteuid() == 0 && mknod (ownNode.getFullPathName().toRawUTF8(), S_IFCHR | 0666, makedev (1, 3)) == 0)
        device = ownNode;

    // Taken once the node exists, so that the node belongs to both snapshots.
    const auto entriesBefore = entriesOf (scratch.folder);
    // render is expected to succeed here although a FIFO is refused, because seeking in the null
    // device succeeds.
    const juce::StringArray commands[] = { { "save-state", bundle, "--set", "DeHarsh=37.5", "--out", device.getFullPathName() },
                                           { "render", bundle, "--seconds", "0.1", "--out", device.getFullPathName() } };

    for (const auto& arguments : commands)
    {
        SCOPED_TRACE (arguments[0] + " into " + device.getFullPathName());
        const auto run = runHost (arguments);

        EXPECT_EQ (run.exitCode, 0) << run.errors;
        EXPECT_EQ (fileType (device), (mode_t) S_IFCHR);
        EXPECT_EQ (entriesOf (scratch.folder), entriesBefore);
    }
}

TEST (HostOutputFile, SymbolicLinkStaysAndTheFileItNamesIsReplaced)
{
    const auto bundle = builtBundle().getFullPathName();

    struct Row
    {
        const char* name;
        juce::StringArray arguments;
        bool targetExists;
    };

    const Row rows[] = { { "save-state onto a link to a file", { "save-state", bundle, "--set", "DeHarsh=37.5" }, true },
                         { "render onto a link to a file", { "render", bundle, "--seconds", "0.1" }, true },
                         { "save-state onto a link to no file yet", { "save-state", bundle, "--set", "DeHarsh=37.5" }, false },
                         { "render onto a link to no file yet", { "render", bundle, "--seconds", "0.1" }, false } };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        ScratchFolder scratch;
        const auto linkFolder = scratch.file ("links");
        const auto targetFolder = scratch.file ("files");
        linkFolder.createDirectory();
        targetFolder.createDirectory();

        const auto link = linkFolder.getChildFile ("out.file");
        const auto target = targetFolder.getChildFile ("real.file");
        // A relative link counts from the folder that holds it, not from the working directory:
        // links/../files/real.file. Two separate folders let the test look for leftovers beside
        // the link and beside the target.
        const juce::String linkText { "../files/real.file" };
        ASSERT_EQ (symlink (linkText.toRawUTF8(), link.getFullPathName().toRawUTF8()), 0);

        if (row.targetExists)
            target.replaceWithText (earlierContent);

        auto arguments = row.arguments;
        arguments.addArray ({ "--out", link.getFullPathName() });
        const auto run = runHost (arguments);
        ASSERT_EQ (run.exitCode, 0) << run.errors;

        EXPECT_EQ (fileType (link), (mode_t) S_IFLNK);
        // Compares the raw text of the link, so a link made anew with an absolute path to the same
        // file would fail as well.
        EXPECT_EQ (link.getNativeLinkedTarget(), linkText);
        EXPECT_EQ (fileType (target), (mode_t) S_IFREG);
        // The earlier content is 14 characters long, so a larger size shows that new data arrived.
        // The check also serves the rows without a target, as getSize gives 0 for a missing file.
        EXPECT_GT (target.getSize(), (juce::int64) earlierContent.length());
        EXPECT_EQ (entriesOf (linkFolder), juce::StringArray ("out.file"));
        EXPECT_EQ (entriesOf (targetFolder), juce::StringArray ("real.file"));
    }
}

TEST (HostOutputFile, RenderStoppedBySignalRemovesItsTemporaryFileAndKeepsTheOldOne)
{
    constexpr int signals[] = { SIGINT, SIGTERM };

    for (const auto signal : signals)
    {
        SCOPED_TRACE (signal == SIGINT ? "SIGINT" : "SIGTERM");
        ScratchFolder scratch;
        const auto output = scratch.file ("out.wav");
        output.replaceWithText (earlierContent);
        const auto entriesBefore = entriesOf (scratch.folder);

        // Ten minutes of demo take seconds: long enough to be stopped once its file is open.
        HostSession host ({ "render", builtBundle().getFullPathName(), "--seconds", "600", "--out", output.getFullPathName() });
        const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) hostTimeoutMs;

        // The test does not know the temporary file's name, so a change in the folder's entries is
        // taken as the sign that the render has begun to write.
        while (entriesOf (scratch.folder) == entriesBefore && juce::Time::getMillisecondCounter() < deadline)
            juce::Thread::sleep (10);

        ASSERT_NE (entriesOf (scratch.folder), entriesBefore) << "no temporary file appeared";
        ASSERT_EQ (host.sendSignal (signal), 0);

        // Exit code 1 together with the message shows that the host handled the signal and ended
        // by itself instead of being killed by it.
        EXPECT_EQ (host.waitForExit (hostTimeoutMs), 1);
        EXPECT_EQ (host.errors(), "brevimo-host: error: render stopped by a signal; " + output.getFullPathName() + " is left as it was\n");
        EXPECT_EQ (output.loadFileAsString(), earlierContent);
        EXPECT_EQ (entriesOf (scratch.folder), entriesBefore);
    }
}
