#include "host/RenderSource.h"

namespace
{
/** How many samples the file really holds, which may be fewer than its header claims: JUCE's WAV
    and AIFF readers make up silence for whatever lies beyond the end of the file. Mapping the file
    only reserves address space; no sample is read. */
juce::int64 samplesPresent (juce::AudioFormatManager& formats, const juce::AudioFormatReader& reader, const juce::File& file)
{
    for (int i = 0; i < formats.getNumKnownFormats(); ++i)
    {
        auto* format = formats.getKnownFormat (i);

        if (format->getFormatName() != reader.getFormatName())
            continue;

        std::unique_ptr<juce::MemoryMappedAudioFormatReader> mapped (format->createMemoryMappedReader (file));

        if (mapped == nullptr)
            break;

        // Nothing to map at all is the one way this fails on a file that could be read.
        return mapped->mapEntireFile() ? mapped->getMappedSection().getEnd() : 0;
    }

    return reader.lengthInSamples;
}

/** A rate in whole hertz as such, never in exponent form. */
juce::String hertz (double rate)
{
    return (rate == std::floor (rate) && std::abs (rate) < 1.0e15 ? juce::String ((juce::int64) rate) : juce::String (rate)) + " Hz";
}
} // namespace

RenderSource::RenderSource (const HostCommand& command)
    : inputFile (command.inputFile),
      sampleRate (command.sampleRate),
      numChannels (command.numChannels),
      numSamples (std::llround (command.seconds * command.sampleRate))
{
    if (inputFile == juce::File())
        demo = std::make_unique<DemoSignal> (sampleRate);
    else
        openInput (command);
}

void RenderSource::openInput (const HostCommand& command)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    reader.reset (formats.createReaderFor (inputFile));

    if (reader == nullptr)
        throw HostError ("cannot read audio file: " + inputFile.getFullPathName());

    const auto inputChannels = (int) reader->numChannels;
    const auto inputRate = reader->sampleRate;

    if (inputChannels < 1 || inputChannels > 2)
        throw HostError ("the input has " + countOf (inputChannels, "channel") + "; the plug-in takes 1 or 2");

    if (command.numChannelsGiven && inputChannels != command.numChannels)
        throw HostError ("the input has " + countOf (inputChannels, "channel") + ", not the " + juce::String (command.numChannels) + " asked for");

    if (! (inputRate >= lowestSampleRate && inputRate <= highestSampleRate))
        throw HostError ("the input's sample rate is " + hertz (inputRate) + "; the host takes " + juce::String (lowestSampleRate)
                         + " to " + hertz (highestSampleRate) + ", as with --rate");

    if (command.sampleRateGiven && inputRate != command.sampleRate)
        throw HostError ("the input's sample rate is " + hertz (inputRate) + ", not the " + hertz (command.sampleRate) + " asked for");

    sampleRate = inputRate;
    numChannels = inputChannels;
    numSamples = samplesPresent (formats, *reader, inputFile);

    if (numSamples < reader->lengthInSamples)
        printWarning ("the input's header claims " + countOf (reader->lengthInSamples, "sample") + " per channel, but the file holds only "
                      + juce::String (numSamples) + "; rendering those");
}

void RenderSource::read (juce::AudioBuffer<float>& block, juce::int64 position)
{
    if (demo != nullptr)
    {
        demo->read (block);
        return;
    }

    if (! reader->read (&block, 0, block.getNumSamples(), position, true, true))
        throw HostError ("cannot read audio file: " + inputFile.getFullPathName());
}
