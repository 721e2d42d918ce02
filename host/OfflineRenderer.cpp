/*
 * Runs a whole signal through the plug-in and saves the result. The input is read or synthesised
 * into one buffer, which is processed in place piece by piece and then written out through a
 * temporary file. The signal's own sample rate and channel count, not the command's, set up the
 * plug-in and the output. Pieces are cut short wherever a parameter change is due, so a change
 * takes effect at its exact sample.
 */
#include "host/OfflineRenderer.h"
#include "host/DemoSignal.h"
#include "host/ParameterSettings.h"
#include "host/PluginLoader.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace
{
constexpr int outputBitsPerSample = 32;

struct Signal
{
    juce::AudioBuffer<float> samples;
    double sampleRate = 0.0;
};

Signal readInput (const HostCommand& command)
{
    if (command.inputFile == juce::File())
    {
        // The default 3 seconds at 48000 Hz give 144000 samples.
        const auto numSamples = (int) std::llround (command.seconds * command.sampleRate);
        return { makeDemoSignal (command.sampleRate, command.numChannels, numSamples), command.sampleRate };
    }

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (command.inputFile));

    if (reader == nullptr)
        throw HostError ("cannot read audio file: " + command.inputFile.getFullPathName());

    if (reader->numChannels < 1 || reader->numChannels > 2)
        throw HostError ("the input has " + juce::String (reader->numChannels) + " channels; the plug-in takes 1 or 2");

    // An explicit channel count or rate is a demand on the file, not a request to convert it: a
    // mismatch is an error, and nothing is remixed or resampled.
    if (command.numChannelsGiven && (int) reader->numChannels != command.numChannels)
        throw HostError ("the input has " + juce::String (reader->numChannels) + " channels, not the " + juce::String (command.numChannels) + " asked for");

    if (command.sampleRateGiven && reader->sampleRate != command.sampleRate)
        throw HostError ("the input's sample rate is " + juce::String (reader->sampleRate) + " Hz, not the " + juce::String (command.sampleRate) + " Hz asked for");

    // AudioBuffer counts its samples in int, so a longer file must be refused before the cast
    // below.
    if (reader->lengthInSamples > std::numeric_limits<int>::max())
        throw HostError ("the input is too long");

    Signal signal { juce::AudioBuffer<float> ((int) reader->numChannels, (int) reader->lengthInSamples), reader->sampleRate };

    if (! reader->read (&signal.samples, 0, signal.samples.getNumSamples(), 0, true, true))
        throw HostError ("cannot read audio file: " + command.inputFile.getFullPathName());

    return signal;
}

void writeOutput (const juce::File& file, const juce::AudioBuffer<float>& samples, double sampleRate)
{
    // Writing goes to a temporary file, which is deleted on destruction if it was not moved into
    // place. A failure at any step therefore leaves an existing target as it was.
    juce::TemporaryFile temporary (file);

    {
        // The inner scope destroys the writer, which completes the WAV header and closes the file,
        // before the temporary is moved over the target.
        auto stream = temporary.getFile().createOutputStream();

        if (stream == nullptr)
            throw HostError ("cannot write " + file.getFullPathName());

        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), sampleRate, (unsigned int) samples.getNumChannels(), outputBitsPerSample, {}, 0));

        if (writer == nullptr)
            throw HostError ("cannot write " + file.getFullPathName());

        // The writer owns the stream once it has been created. Until then the unique_ptr keeps it,
        // so a failed creation does not leak it.
        stream.release();

        if (! writer->writeFromAudioSampleBuffer (samples, 0, samples.getNumSamples()))
            throw HostError ("cannot write " + file.getFullPathName());
    }

    if (! temporary.overwriteTargetFileWithTemporary())
        throw HostError ("cannot write " + file.getFullPathName());
}
} // namespace

void renderThroughPlugin (const HostCommand& command, juce::OutputStream& log)
{
    auto signal = readInput (command);
    const auto numChannels = signal.samples.getNumChannels();
    const auto numSamples = signal.samples.getNumSamples();

    auto plugin = loadPlugin (command.bundle, signal.sampleRate, command.blockSize);
    auto& instance = *plugin.instance;
    validateAssignments (instance, command.assignments);
    // The layout has to be settled before prepareToPlay, since buses may not change while the
    // plug-in is prepared.
    applyChannelLayout (instance, numChannels);

    auto changes = command.assignments;
    // The sort is stable, so changes at the same sample keep their command line order and the last
    // one given wins.
    std::stable_sort (changes.begin(), changes.end(), [] (const auto& a, const auto& b)
                      { return a.samplePosition < b.samplePosition; });

    instance.prepareToPlay (signal.sampleRate, command.blockSize);

    juce::AudioBuffer<float> block (numChannels, command.blockSize);
    juce::MidiBuffer midi;
    int nextChange = 0;

    for (int position = 0; position < numSamples;)
    {
        // Applies everything due by now, including all position 0 settings before the first block.
        // Changes at or beyond the end of the signal are never reached.
        while (nextChange < changes.size() && changes[nextChange].samplePosition <= position)
            applyAssignment (instance, changes[nextChange++]);

        auto end = std::min (numSamples, position + command.blockSize);

        // Ends the block at the next change. With blocks of 512 and a change at 700, the pieces
        // are 0 to 512, 512 to 700 and 700 to 1212. The loop above has used up everything at or
        // before position, so the length is at least 1 and the loop advances.
        if (nextChange < changes.size())
            end = (int) std::min ((juce::int64) end, changes[nextChange].samplePosition);

        const auto length = end - position;
        // The length never exceeds the size allocated above, so the last argument lets the buffer
        // shrink and grow without reallocating.
        block.setSize (numChannels, length, false, false, true);

        for (int channel = 0; channel < numChannels; ++channel)
            block.copyFrom (channel, 0, signal.samples, channel, position, length);

        midi.clear();
        instance.processBlock (block, midi);

        // The input of this stretch has already been copied out, so the result can overwrite it.
        for (int channel = 0; channel < numChannels; ++channel)
            signal.samples.copyFrom (channel, position, block, channel, 0, length);

        position = end;
    }

    instance.releaseResources();
    writeOutput (command.outputFile, signal.samples, signal.sampleRate);

    log << "rendered " << numSamples << " samples, " << numChannels << " channels at " << signal.sampleRate
        << " Hz into " << command.outputFile.getFullPathName() << "\n";
}
