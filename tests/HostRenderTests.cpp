/*
 * Renders noise files and the built-in demo through the host and checks the resulting WAV, the
 * messages and the memory used. With bypass on, the output has to equal the input, which makes it
 * the measuring rod for block sizes, truncated files and changes within a block. The tests of bad
 * input go the other way and demand an exact or recognisable error, and no output file or an
 * unchanged one. Input files, arguments and results live in a scratch folder, so that no test or
 * row sees another's output.
 */
#include "tests/HostTestSupport.h"
#include "tests/SampleAssertions.h"
#include "tests/TestSignals.h"

#include <gtest/gtest.h>
#include <unistd.h>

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

    // None of the block sizes divides the 9000 samples: 64 leaves 40, 512 leaves 296 and 999
    // leaves 9. Each row thus also covers a short last block.
    const Row rows[] = { { 1, 64, 44100.0 }, { 2, 512, 48000.0 }, { 2, 999, 96000.0 } };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.numChannels) + " channels, block " + juce::String (row.blockSize));
        ScratchFolder scratch;
        const auto input = TestSignals::makeNoise (row.numChannels, 9000, 0.5f, 17);
        writeWav (scratch.file ("in.wav"), input, row.sampleRate);

        auto arguments = renderArguments (scratch.file ("in.wav"), scratch.file ("out.wav"), row.blockSize);
        // Both amounts are at their maximum, so that processing which slipped past the bypass
        // would show in the samples.
        arguments.addArray ({ "--set", "Bypass=on", "--set", "DeHarsh=100", "--set", "DeBrevy=100" });
        const auto run = runHost (arguments);
        ASSERT_EQ (run.exitCode, 0) << run.errors;

        double rate = 0.0;
        // readWav also hands back the file's rate, which must be the input's own, as no --rate is
        // given.
        expectSameSamples (readWav (scratch.file ("out.wav"), &rate), input);
        EXPECT_EQ (rate, row.sampleRate);
    }
}

TEST (HostRender, DefaultDemoRendersAFewSecondsOfSound)
{
    ScratchFolder scratch;
    const auto run = runHost ({ "render", builtBundle().getFullPathName(), "--out", scratch.file ("demo.wav").getFullPathName() });
    ASSERT_EQ (run.exitCode, 0) << run.errors;

    double rate = 0.0;
    const auto output = readWav (scratch.file ("demo.wav"), &rate);
    EXPECT_EQ (rate, 48000.0);
    EXPECT_EQ (output.getNumChannels(), 2);
    // None of --rate, --channels and --seconds is given, so this pins the defaults: 3 s at 48000
    // Hz make 144000 samples in each of two channels.
    EXPECT_EQ (output.getNumSamples(), 3 * 48000);
    // The lower bound rules out silence in the first channel, the upper one a peak at full scale
    // in either.
    EXPECT_GT (output.getRMSLevel (0, 0, output.getNumSamples()), 0.01f);
    EXPECT_LT (output.getMagnitude (0, output.getNumSamples()), 1.0f);
}

TEST (HostRender, BadInputGivesOneErrorLineAndNoOutputFile)
{
    ScratchFolder scratch;
    writeWav (scratch.file ("in.wav"), TestSignals::makeNoise (2, 1000, 0.5f, 3), 48000.0);
    scratch.file ("not-audio.wav").replaceWithText ("this is not a WAV file");

    const auto brokenBundle = scratch.file ("Broken.vst3");
    // A bundle with the right folders but text for a binary exists and yet cannot be loaded, which
    // must be told apart from a missing bundle.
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

    // Each row is meant to fail for a single reason, and the text it must mention shows that it
    // failed for that one and not for another. Texts for the same check are shared, as with the
    // amounts outside 0 to 100.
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

    // Counted after the inputs and the broken bundle are made. The rows share this folder, so
    // whatever a failed run adds to it changes the count.
    const auto filesBefore = scratch.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories);

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        const auto run = runHost (row.arguments);

        EXPECT_NE (run.exitCode, 0);
        EXPECT_EQ (run.output, juce::String());
        // The closing newline is trimmed first, so that the count is that of the messages.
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
    scratch.file ("out.wav").replaceWithText ("earlier result");

    // 200 lies above the limit of 100, so the run fails although its input is readable and its
    // output could be written.
    const auto run = runHost ({ "render", builtBundle().getFullPathName(), "--in", scratch.file ("in.wav").getFullPathName(),
                                "--out", scratch.file ("out.wav").getFullPathName(), "--set", "DeHarsh=200" });

    EXPECT_NE (run.exitCode, 0);
    EXPECT_EQ (scratch.file ("out.wav").loadFileAsString(), "earlier result");
}

TEST (HostRender, InputOrRateOutsideTheHostsLimitsIsRefused)
{
    struct Row
    {
        const char* name;
        double wavRate; // 0 for the demo
        juce::StringArray options;
        const char* error; // empty where the render goes ahead
    };

    // The rows sit at the edges: 7999 is refused and 8000 accepted, and 1536000 itself is still
    // accepted. The same limits have two messages, one for a rate read from a WAV file and one for
    // --rate, and both are compared in full.
    const Row rows[] = {
        { "WAV at 1 Hz", 1.0, {}, "the input's sample rate is 1 Hz; the host takes 8000 to 1536000 Hz, as with --rate" },
        { "WAV at 7999 Hz", 7999.0, {}, "the input's sample rate is 7999 Hz; the host takes 8000 to 1536000 Hz, as with --rate" },
        { "WAV at 10 MHz", 10.0e6, {}, "the input's sample rate is 10000000 Hz; the host takes 8000 to 1536000 Hz, as with --rate" },
        { "WAV at 8000 Hz", 8000.0, {}, "" },
        { "WAV at 1536000 Hz", 1536000.0, {}, "" },
        { "demo at 1 Hz", 0.0, { "--rate", "1" }, "option --rate must lie within 8000 to 1536000" },
        { "demo at 10 MHz", 0.0, { "--rate", "10000000" }, "option --rate must lie within 8000 to 1536000" },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        ScratchFolder scratch;
        juce::StringArray arguments { "render", builtBundle().getFullPathName(), "--out", scratch.file ("out.wav").getFullPathName() };

        // Without --in the host renders its demo, so a rate of 0 writes no input file.
        if (row.wavRate > 0.0)
        {
            writeWav (scratch.file ("in.wav"), TestSignals::makeNoise (2, 1000, 0.5f, 7), row.wavRate);
            arguments.addArray ({ "--in", scratch.file ("in.wav").getFullPathName() });
        }

        arguments.addArray (row.options);
        const auto run = runHost (arguments);
        // This one text decides all three checks: empty expects exit code 0, no error output and a
        // file, anything else expects 1, that exact line and no file.
        const juce::String error (row.error);

        EXPECT_EQ (run.exitCode, error.isEmpty() ? 0 : 1) << run.errors;
        EXPECT_EQ (run.errors, error.isEmpty() ? juce::String() : "brevimo-host: error: " + error + "\n");
        EXPECT_EQ (scratch.file ("out.wav").existsAsFile(), error.isEmpty());
    }
}

TEST (HostRender, TruncatedWavGivesOnlyTheSamplesItHoldsAndAWarning)
{
    constexpr int claimedSamples = 9000;
    // Two channels of 4 bytes a sample. This has to match the format writeWav produces, or the
    // sizes computed below are wrong.
    constexpr int bytesPerFrame = 2 * 4;
    const auto input = TestSignals::makeNoise (2, claimedSamples, 0.5f, 21);

    struct Row
    {
        const char* name;
        int samplesKept;
        int bytesOfAPartFrame;
    };

    // The second row holds no sample at all and still has to succeed, with the warning and an
    // empty output.
    const Row rows[] = { { "cut in the middle of a frame", 4500, bytesPerFrame / 2 }, { "cut after the header", 0, 0 } };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        ScratchFolder scratch;
        const auto in = scratch.file ("in.wav");
        writeWav (in, input, 48000.0);
        // What remains after 9000 * 8 = 72000 bytes of audio is the header, so its length need not
        // be known here. This holds as long as writeWav puts nothing after the audio.
        const auto headerSize = in.getSize() - claimedSamples * bytesPerFrame;
        // Cutting the file leaves the header's claim of 9000 samples in place. The first row keeps
        // 4500 * 8 + 4 = 36004 bytes of audio, and the last 4 are half a frame that must be
        // dropped, not rendered.
        ASSERT_EQ (truncate (in.getFullPathName().toRawUTF8(), (off_t) (headerSize + row.samplesKept * bytesPerFrame + row.bytesOfAPartFrame)), 0);

        const auto run = runHost ({ "render", builtBundle().getFullPathName(), "--in", in.getFullPathName(), "--out", scratch.file ("out.wav").getFullPathName(), "--set", "Bypass=on" });
        ASSERT_EQ (run.exitCode, 0) << run.errors;
        EXPECT_EQ (run.errors, "brevimo-host: warning: the input's header claims " + juce::String (claimedSamples) + " samples per channel, but the file holds only "
                                   + juce::String (row.samplesKept) + "; rendering those\n");

        const auto output = readWav (scratch.file ("out.wav"));
        // Stops here on a wrong length, because the comparison below reads samplesKept samples
        // from the output.
        ASSERT_EQ (output.getNumSamples(), row.samplesKept);
        expectSameSamples (output, 0, input, 0, row.samplesKept);
    }
}

TEST (HostRender, PeakMemoryDoesNotGrowWithTheLength)
{
    constexpr double sampleRate = 48000.0;
    constexpr int shortSeconds = 10;
    constexpr int longSeconds = 100;

    // A whole stereo file held in memory at the longer length would add 90 s * 48000 * 2 * 4 bytes,
    // about 35 MB, for the input alone; streaming adds nothing but noise in the measurement.
    constexpr long allowedGrowthKilobytes = 8 * 1024;

    ScratchFolder scratch;

    // A second of noise written over and over, so that the test itself never holds the long file.
    const auto second = TestSignals::makeNoise (2, (int) sampleRate, 0.5f, 31);
    writeWav (scratch.file ("short.wav"), second, sampleRate, shortSeconds);
    writeWav (scratch.file ("long.wav"), second, sampleRate, longSeconds);

    struct Row
    {
        const char* name;
        juce::StringArray shortRender;
        juce::StringArray longRender;
    };

    // A file is read from disk while the demo is generated, so each source is measured on its own.
    const Row rows[] = {
        { "a file", { "--in", scratch.file ("short.wav").getFullPathName() }, { "--in", scratch.file ("long.wav").getFullPathName() } },
        { "the demo", { "--seconds", juce::String (shortSeconds) }, { "--seconds", juce::String (longSeconds) } },
    };

    // Two renders of a row differ only in their length, so what the host and plug-in need in any
    // case counts in both peaks, and the comparison is left with the growth.
    const auto peakFor = [&] (const juce::StringArray& options)
    {
        juce::StringArray arguments { "render", builtBundle().getFullPathName(), "--out", scratch.file ("out.wav").getFullPathName(), "--set", "DeHarsh=50" };
        arguments.addArray (options);
        const auto run = runHost (arguments);
        EXPECT_EQ (run.exitCode, 0) << run.errors;
        return run.peakResidentKilobytes;
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        const auto shortPeak = peakFor (row.shortRender);
        const auto longPeak = peakFor (row.longRender);
        // A short render that peaks at 60000 KiB allows the long one anything below 68192 KiB.
        EXPECT_LT (longPeak, shortPeak + allowedGrowthKilobytes) << "peak resident set: " << shortPeak << " KiB for " << shortSeconds
                                                                 << " s, " << longPeak << " KiB for " << longSeconds << " s";
    }
}

TEST (HostRender, DemoIsTheSameWhateverTheBlockSize)
{
    const auto renderDemo = [] (int blockSize)
    {
        ScratchFolder scratch;
        // Bypass keeps the plug-in's processing out of the result, so a difference between two
        // runs points to how the demo is generated or cut into blocks.
        const auto run = runHost ({ "render", builtBundle().getFullPathName(), "--seconds", "0.5", "--set", "Bypass=on",
                                    "--block", juce::String (blockSize), "--out", scratch.file ("demo.wav").getFullPathName() });
        EXPECT_EQ (run.exitCode, 0) << run.errors;
        // The samples are read into the return value before scratch is destroyed and takes the
        // file with it.
        return readWav (scratch.file ("demo.wav"));
    };

    const auto reference = renderDemo (512);

    // Half a second is 24000 samples. A block of 1 is the smallest there can be, 37 leaves a last
    // block of 24 samples, and 4096 is larger than the reference's 512 and leaves 3520.
    for (const auto blockSize : { 1, 37, 4096 })
    {
        SCOPED_TRACE ("block " + juce::String (blockSize));
        expectSameSamples (renderDemo (blockSize), reference);
    }
}

TEST (HostRender, ChangeInsideABlockTakesEffectAtItsSample)
{
    constexpr int length = 3000;
    // With blocks of 512 the second one covers samples 512 to 1023, so the change falls 488
    // samples into it and not on a boundary.
    constexpr int changeAt = 1000;
    ScratchFolder scratch;
    const auto input = TestSignals::makeNoise (2, length, 0.5f, 41);
    writeWav (scratch.file ("in.wav"), input, 48000.0);

    // The two runs have the same input, block size and starting amount and differ only in the
    // change, so the first can serve as the reference for all that comes before it.
    auto processed = renderArguments (scratch.file ("in.wav"), scratch.file ("processed.wav"), 512);
    processed.addArray ({ "--set", "DeHarsh=100" });
    auto changed = renderArguments (scratch.file ("in.wav"), scratch.file ("changed.wav"), 512);
    changed.addArray ({ "--set", "DeHarsh=100", "--change", juce::String (changeAt) + ":Bypass=on" });
    ASSERT_EQ (runHost (processed).exitCode, 0);
    ASSERT_EQ (runHost (changed).exitCode, 0);

    const auto processedOutput = readWav (scratch.file ("processed.wav"));
    const auto changedOutput = readWav (scratch.file ("changed.wav"));
    ASSERT_EQ (changedOutput.getNumSamples(), length);

    // The two ranges meet at sample 1000 and together cover all 3000. A switch at the start of the
    // block would make samples 512 to 999 dry and fail here, wherever the processing had altered
    // them.
    expectSameSamples (changedOutput, 0, processedOutput, 0, changeAt);
    // From the change on, the output must equal the input at the same positions, which leaves no
    // room for a fade or a shift in time.
    expectSameSamples (changedOutput, changeAt, input, changeAt, length - changeAt);
}
