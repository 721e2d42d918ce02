#include "tests/HostTestSupport.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

ArgumentVector::ArgumentVector (const juce::String& program, const juce::StringArray& arguments)
{
    strings.push_back (program.toStdString());

    for (const auto& argument : arguments)
        strings.push_back (argument.toStdString());

    for (auto& argument : strings)
        pointers.push_back (argument.data());

    pointers.push_back (nullptr);
}

HostRun runProgram (const juce::String& program, const juce::StringArray& arguments)
{
    ScratchFolder capture;
    const auto outputFile = capture.file ("stdout.txt");
    const auto errorFile = capture.file ("stderr.txt");

    ArgumentVector argv (program, arguments);

    const auto outputPath = outputFile.getFullPathName().toStdString();
    const auto errorPath = errorFile.getFullPathName().toStdString();
    const auto child = fork();

    if (child == 0)
    {
        const auto out = open (outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const auto err = open (errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2 (out, STDOUT_FILENO);
        dup2 (err, STDERR_FILENO);
        execvp (argv.get()[0], argv.get());
        _exit (127);
    }

    HostRun run;
    int status = 0;
    rusage usage {};

    if (child > 0 && wait4 (child, &status, 0, &usage) == child)
    {
        run.exitCode = WIFEXITED (status) ? WEXITSTATUS (status) : 128 + WTERMSIG (status);
        run.peakResidentKilobytes = usage.ru_maxrss;
    }

    run.output = outputFile.loadFileAsString();
    run.errors = errorFile.loadFileAsString();
    return run;
}

HostRun runHost (const juce::StringArray& arguments)
{
    return runProgram (BREVIMO_HOST_PATH, arguments);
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

void writeWav (const juce::File& file, const juce::AudioBuffer<float>& samples, double sampleRate)
{
    file.deleteFile();
    auto stream = file.createOutputStream();
    ASSERT_NE (stream, nullptr);

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), sampleRate, (unsigned int) samples.getNumChannels(), 32, {}, 0));
    ASSERT_NE (writer, nullptr);
    stream.release();
    ASSERT_TRUE (writer->writeFromAudioSampleBuffer (samples, 0, samples.getNumSamples()));
}

juce::AudioBuffer<float> readWav (const juce::File& file, double* sampleRate)
{
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (file.createInputStream().release(), true));

    if (reader == nullptr)
    {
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
    file.deleteFile();

    const auto run = runProgram ("import", { "-window", xWindowId, "png:" + file.getFullPathName() });
    EXPECT_EQ (run.exitCode, 0) << run.errors;
    return juce::ImageFileFormat::loadFrom (file);
}
