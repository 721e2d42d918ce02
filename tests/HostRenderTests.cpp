/*
 * Runs the host's render command and judges it by exit code, error text and the files it leaves.
 * The successful runs check a bypassed round trip at several formats and the built-in demo. The
 * failing runs check that bad input yields one error line and neither creates an output file nor
 * alters an existing one. Every test works in a scratch folder of its own, where its inputs are
 * written before the host starts.
 */
#include "tests/HostTestSupport.h"
#include "tests/SampleAssertions.h"
#include "tests/TestSignals.h"

#include <gtest/gtest.h>

namespace
{
juce::StringArray renderArguments (const juce::File& input, const juce::File& output, int blockSize)
{
    return { "render", builtBundle().getFullPathName(), "--in", input.getFullPathName(), "--out", output.getFullPathName(), "--block", juce::String (blockSize) };
}
} // namespace

TEST (HostRender, BypassPassesTheSignalThroughSampleForSample)
{
    struct Row
    {
        int numChannels;
        int blockSize;
        double sampleRate;
    };

    // None of the block sizes divides the 9000 samples evenly: the remainders are 40, 296 and 9.
    // Each row therefore also covers an ending that does not fill a block.
    const Row rows[] = { { 1, 64, 44100.0 }, { 2, 512, 48000.0 }, { 2, 999, 96000.0 } };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.numChannels) + " channels, block " + juce::String (row.blockSize));
        ScratchFolder scratch;
        const auto input = TestSignals::makeNoise (row.numChannels, 9000, 0.5f, 17);
        writeWav (scratch.file ("in.wav"), input, row.sampleRate);

        auto arguments = renderArguments (scratch.file ("in.wav"), scratch.file ("out.wav"), row.blockSize);
        // Both amounts are at their maximum so that a bypass that failed to take effect would show
        // up as changed samples.
        arguments.addArray ({ "--set", "Bypass=on", "--set", "DeHarsh=100", "--set", "DeBrevy=100" });
        const auto run = runHost (arguments);
        ASSERT_EQ (run.exitCode, 0) << run.errors;

        // Starts at zero so that a rate that was never filled in fails the comparison below.
        double rate = 0.0;
        expectSameSamples (readWav (scratch.file ("out.wav"), &rate), input);
        EXPECT_EQ (rate, row.sampleRate);
    }
}

TEST (HostRender, DefaultDemoRendersAFewSecondsOfSound)
{
    ScratchFolder scratch;
    // With no input, rate or channel options, this run checks the host's own defaults.
    const auto run = runHost ({ "render", builtBundle().getFullPathName(), "--out", scratch.file ("demo.wav").getFullPathName() });
    ASSERT_EQ (run.exitCode, 0) << run.errors;

    double rate = 0.0;
    const auto output = readWav (scratch.file ("demo.wav"), &rate);
    EXPECT_EQ (rate, 48000.0);
    EXPECT_EQ (output.getNumChannels(), 2);
    // Three seconds at 48000 Hz, or 144000 samples per channel.
    EXPECT_EQ (output.getNumSamples(), 3 * 48000);
    // The RMS level of the first channel rules out silence, and the peak over all channels must
    // stay below full scale.
    EXPECT_GT (output.getRMSLevel (0, 0, output.getNumSamples()), 0.01f);
    EXPECT_LT (output.getMagnitude (0, output.getNumSamples()), 1.0f);
}

TEST (HostRender, BadInputGivesOneErrorLineAndNoOutputFile)
{
    ScratchFolder scratch;
    writeWav (scratch.file ("in.wav"), TestSignals::makeNoise (2, 1000, 0.5f, 3), 48000.0);
    scratch.file ("not-audio.wav").replaceWithText ("this is not a WAV file");

    // Has the folder layout of a bundle but a text file in place of the library, so the run gets
    // past the check for a missing bundle and fails on loading instead.
    const auto brokenBundle = scratch.file ("Broken.vst3");
    brokenBundle.getChildFile ("Contents/x86_64-linux").createDirectory();
    brokenBundle.getChildFile ("Contents/x86_64-linux/Broken.so").replaceWithText ("not a shared library");

    const auto bundle = builtBundle().getFullPathName();
    const auto in = scratch.file ("in.wav").getFullPathName();
    const auto out = scratch.file ("out.wav").getFullPathName();

    struct Row
    {
        const char* name;
        juce::StringArray arguments;
        const char* errorMentions;
    };

    // Each row names a fragment that its error must contain, so a run that fails for another
    // reason does not pass. The late change falls at sample 500 of the 1000 in the input, and its
    // value of 101 must still leave no output behind.
    const Row rows[] = {
        { "missing bundle", { "render", scratch.file ("Missing.vst3").getFullPathName(), "--in", in, "--out", out }, "no such bundle" },
        { "broken bundle", { "render", brokenBundle.getFullPathName(), "--in", in, "--out", out }, "not a loadable VST3 bundle" },
        { "unreadable WAV", { "render", bundle, "--in", scratch.file ("not-audio.wav").getFullPathName(), "--out", out }, "cannot read audio file" },
        { "missing WAV", { "render", bundle, "--in", scratch.file ("nothing.wav").getFullPathName(), "--out", out }, "cannot read audio file" },
        { "unknown option", { "render", bundle, "--in", in, "--out", out, "--gain", "3" }, "unknown option" },
        { "unknown command", { "mix", bundle }, "unknown command" },
        { "unknown parameter", { "render", bundle, "--in", in, "--out", out, "--set", "DeEss=10" }, "no parameter named" },
        { "amount above 100", { "render", bundle, "--in", in, "--out", out, "--set", "DeHarsh=150" }, "within 0 to 100" },
        { "amount below 0", { "render", bundle, "--in", in, "--out", out, "--set", "DeBrevy=-0.5" }, "within 0 to 100" },
        { "amount not a number", { "render", bundle, "--in", in, "--out", out, "--set", "DeBrevy=loud" }, "takes a number" },
        { "late change out of range", { "render", bundle, "--in", in, "--out", out, "--change", "500:DeHarsh=101" }, "within 0 to 100" },
        { "bypass neither on nor off", { "render", bundle, "--in", in, "--out", out, "--set", "Bypass=maybe" }, "on or off" },
        { "channel count the input lacks", { "render", bundle, "--in", in, "--out", out, "--channels", "1" }, "channels" },
        { "no output named", { "render", bundle, "--in", in }, "needs --out" },
    };

    // Counted once the fixtures are in place. Comparing it after each row also catches stray files
    // under other names, such as a temporary left by a failed render, though the count does not
    // look inside subfolders.
    const auto filesBefore = scratch.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories);

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        const auto run = runHost (row.arguments);

        EXPECT_NE (run.exitCode, 0);
        EXPECT_EQ (run.output, juce::String());
        // Empty error text yields zero lines, so a run that fails silently is caught as well as
        // one that prints too much.
        EXPECT_EQ (juce::StringArray::fromLines (run.errors.trimEnd()).size(), 1) << run.errors;
        EXPECT_TRUE (run.errors.startsWith ("brevimo-host: error: ")) << run.errors;
        EXPECT_TRUE (run.errors.contains (row.errorMentions)) << run.errors;
        EXPECT_FALSE (scratch.file ("out.wav").exists());
        EXPECT_EQ (scratch.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), filesBefore);
    }
}

TEST (HostRender, FailedRenderLeavesAnExistingOutputUntouched)
{
    ScratchFolder scratch;
    writeWav (scratch.file ("in.wav"), TestSignals::makeNoise (2, 1000, 0.5f, 3), 48000.0);
    // Any recognisable text will do: the test never reads it as audio, only checks that it
    // survives.
    scratch.file ("out.wav").replaceWithText ("earlier result");

    // The amount of 200 lies outside 0 to 100, which is what makes this otherwise complete command
    // fail.
    const auto run = runHost ({ "render", builtBundle().getFullPathName(), "--in", scratch.file ("in.wav").getFullPathName(),
                                "--out", scratch.file ("out.wav").getFullPathName(), "--set", "DeHarsh=200" });

    EXPECT_NE (run.exitCode, 0);
    // Comparing the contents, not just the file's existence, also catches an output that was
    // opened and emptied before the failure.
    EXPECT_EQ (scratch.file ("out.wav").loadFileAsString(), "earlier result");
}
