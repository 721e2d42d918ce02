/*
 * Helpers that run programs to their end and exchange audio and pictures with the tests through
 * files. Failures are reported to the running test through GoogleTest, so the file helpers belong
 * inside a test.
 */
#include "tests/HostTestSupport.h"

#include <gtest/gtest.h>

HostRun runProgram (const juce::String& program, const juce::StringArray& arguments)
{
    // Output goes to files that are read only after the program has ended, so a large output
    // cannot fill a pipe and block it.
    ScratchFolder capture;
    const auto end = runToEnd (program, arguments, capture.file ("stdout.txt"), capture.file ("stderr.txt"));

    HostRun run;
    run.exitCode = end.exitCode;
    run.peakResidentKilobytes = end.peakResidentKilobytes;
    run.output = capture.file ("stdout.txt").loadFileAsString();
    run.errors = capture.file ("stderr.txt").loadFileAsString();
    return run;
}

HostRun runHost (const juce::StringArray& arguments)
{
    return runProgram (BREVIMO_HOST_PATH, arguments);
}

void writeWav (const juce::File& file, const juce::AudioBuffer<float>& samples, double sampleRate, int times)
{
    // An output stream on an existing file appends, so old samples would otherwise stay in front.
    file.deleteFile();
    auto stream = file.createOutputStream();
    ASSERT_NE (stream, nullptr);

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), sampleRate, (unsigned int) samples.getNumChannels(), 32, {}, 0));
    ASSERT_NE (writer, nullptr);
    // The writer owns the stream once it has been created; on failure the stream stays ours, so it
    // is released only after the check.
    stream.release();

    for (int i = 0; i < times; ++i)
        ASSERT_TRUE (writer->writeFromAudioSampleBuffer (samples, 0, samples.getNumSamples()));
}

juce::AudioBuffer<float> readWav (const juce::File& file, double* sampleRate)
{
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (file.createInputStream().release(), true));

    if (reader == nullptr)
    {
        // ASSERT macros return without a value, which this function cannot do, so the failure is
        // recorded and an empty buffer returned.
        ADD_FAILURE() << "cannot read " << file.getFullPathName();
        return {};
    }

    juce::AudioBuffer<float> samples ((int) reader->numChannels, (int) reader->lengthInSamples);
    reader->read (&samples, 0, samples.getNumSamples(), 0, true, true);

    if (sampleRate != nullptr)
        *sampleRate = reader->sampleRate;

    return samples;
}

juce::Image screenshotOfWindow (const juce::String& xWindowId, const juce::String& name)
{
    const auto folder = juce::File (BREVIMO_SCREENSHOT_DIR);
    folder.createDirectory();
    const auto file = folder.getChildFile (name + ".png");
    // Without this, a failed import could hand back the picture of an earlier run.
    file.deleteFile();

    const auto run = runProgram ("import", { "-window", xWindowId, "png:" + file.getFullPathName() });
    EXPECT_EQ (run.exitCode, 0) << run.errors;
    return juce::ImageFileFormat::loadFrom (file);
}
