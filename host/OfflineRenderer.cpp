/*
 * Renders the source through the plug-in into a WAV file, one block at a time. The source comes
 * first, because it settles the sample rate, channel count and length that the plug-in and the
 * writer are set up with. Blocks are cut short where a parameter change falls, and only the commit
 * at the end completes the output file.
 */
#include "host/OfflineRenderer.h"
#include "host/AtomicFileWriter.h"
#include "host/ParameterSettings.h"
#include "host/PluginLoader.h"
#include "host/RenderSource.h"
#include "host/StopSignals.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace
{
constexpr int outputBitsPerSample = 32;

std::unique_ptr<juce::AudioFormatWriter> createWavWriter (AtomicFileWriter& file, double sampleRate, int numChannels)
{
    auto stream = file.createStream();
    juce::WavAudioFormat wav;
    // The writer owns the stream only once it has been created. Until the release below, the
    // unique_ptr still holds it and deletes it on failure.
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), sampleRate, (unsigned int) numChannels, outputBitsPerSample, {}, 0));

    if (writer == nullptr)
        throw HostError ("cannot write a WAV file of " + countOf (numChannels, "channel") + " at " + juce::String (sampleRate) + " Hz");

    stream.release();
    return writer;
}
} // namespace

void renderThroughPlugin (const HostCommand& command, juce::OutputStream& log)
{
    RenderSource source (command);
    const auto sampleRate = source.getSampleRate();
    const auto numChannels = source.getNumChannels();
    const auto numSamples = source.getNumSamples();

    auto plugin = loadPlugin (command.bundle, sampleRate, command.blockSize);
    auto& instance = *plugin.instance;
    validateAssignments (instance, command.assignments);
    applyChannelLayout (instance, numChannels);

    auto changes = command.assignments;
    // Stable, so that changes at the same position keep their command-line order and the last one
    // given wins.
    std::stable_sort (changes.begin(), changes.end(), [] (const auto& a, const auto& b)
                      { return a.samplePosition < b.samplePosition; });

    // A render stopped half way still removes its temporary file.
    const StopSignals stopSignals;
    AtomicFileWriter file (command.outputFile, true);
    auto writer = createWavWriter (file, sampleRate, numChannels);

    instance.prepareToPlay (sampleRate, command.blockSize);

    juce::AudioBuffer<float> block (numChannels, command.blockSize);
    juce::MidiBuffer midi;
    int nextChange = 0;

    for (juce::int64 position = 0; position < numSamples;)
    {
        if (stopSignals.requested())
            throw HostError ("render stopped by a signal; " + command.outputFile.getFullPathName() + " is left as it was");

        while (nextChange < changes.size() && changes[nextChange].samplePosition <= position)
            applyAssignment (instance, changes[nextChange++]);

        // Ends the block at the next change, so each takes effect on its exact sample: with blocks
        // of 512 and a change at 700, the blocks start at 0, 512 and 700. Changes due by now were
        // applied above, so the length is at least 1.
        auto end = std::min (numSamples, position + command.blockSize);

        if (nextChange < changes.size())
            end = std::min (end, changes[nextChange].samplePosition);

        const auto length = (int) (end - position);
        // The last argument lets a shorter block reuse the memory already allocated.
        block.setSize (numChannels, length, false, false, true);
        source.read (block, position);

        midi.clear();
        instance.processBlock (block, midi);

        // The file keeps the first failure; commit reports it.
        if (! writer->writeFromAudioSampleBuffer (block, 0, length))
            break;

        position = end;
    }

    instance.releaseResources();
    // Destroying the writer completes the WAV header and closes the stream, so it must come before
    // the commit.
    writer.reset();
    file.commit();

    log << "rendered " << countOf (numSamples, "sample") << ", " << countOf (numChannels, "channel") << " at " << sampleRate
        << " Hz into " << command.outputFile.getFullPathName() << "\n";
}
