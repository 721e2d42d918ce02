#include "engine/BrevimoTeskAudioProcessor.h"
#include "engine/StateBlockScreening.h"

#include <cstdio>
#include <cstdlib>

// libFuzzer target: any bytes handed to setStateInformation must leave the processor saving a
// well-formed block, with both parameters on the 0.01 grid within 0 to 100, that loads back into a
// fresh instance with the same values; and a text that the screening lets through must parse, as
// the screening follows the parser. Any breach aborts, so libFuzzer keeps the input.
namespace
{
constexpr const char* parameterIds[] = { "DeHarsh", "DeBrevy" };

// Values other than the defaults, so that a load that keeps or resets one shows.
constexpr float valuesBefore[] = { 12.34f, 56.78f };

constexpr int headerSize = 8;
constexpr float lowestValue = 0.0f;
constexpr float highestValue = 100.0f;
constexpr double stepsPerUnit = 100.0;
constexpr double gridTolerance = 1.0e-3;

void require (bool condition, const char* breach)
{
    if (! condition)
    {
        std::fprintf (stderr, "state block breach: %s\n", breach);
        std::abort();
    }
}

float rawValue (BrevimoTeskAudioProcessor& processor, const char* id)
{
    return processor.parameterState.getRawParameterValue (id)->load();
}

bool liesOnGrid (float value)
{
    if (! (value >= lowestValue && value <= highestValue))
        return false;

    const auto steps = (double) value * stepsPerUnit;
    return std::abs (steps - std::round (steps)) <= gridTolerance;
}

void requireWellFormed (const juce::MemoryBlock& block)
{
    require (block.getSize() > (size_t) headerSize, "saved block is too short");

    const auto* bytes = static_cast<const char*> (block.getData());
    const auto textLength = juce::ByteOrder::littleEndianInt (bytes + 4);

    require (std::memcmp (bytes, "VC2!", 4) == 0, "saved block lacks the magic");
    require ((size_t) textLength == block.getSize() - 9, "stored length is not the size minus 9");
    require (bytes[block.getSize() - 1] == 0, "saved block does not end in a zero byte");
    require (std::memchr (bytes + headerSize, 0, textLength) == nullptr, "saved text holds a zero byte");
    require (juce::parseXML (juce::String::fromUTF8 (bytes + headerSize, (int) textLength)) != nullptr, "saved text is not XML");
}

// The framework's own header checks, which leave a block without a text to parse.
bool hasXmlHeader (const uint8_t* data, size_t size)
{
    return size > (size_t) headerSize && std::memcmp (data, "VC2!", 4) == 0 && (int) juce::ByteOrder::littleEndianInt (data + 4) > 0;
}
} // namespace

// The entry points libFuzzer looks up by name.
extern "C" int LLVMFuzzerInitialize (int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    // Never shut down: libFuzzer ends the process with exit(), after the framework's own statics
    // are gone, and a shutdown from an exit handler would free them a second time.
    juce::initialiseJuce_GUI();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size > (size_t) std::numeric_limits<int>::max())
        return 0;

    if (hasXmlHeader (data, size) && ! StateBlockScreening::hasUnsafeText (data, (int) size))
        require (juce::AudioProcessor::getXmlFromBinary (data, (int) size) != nullptr, "a text the screening lets through does not parse");

    BrevimoTeskAudioProcessor processor;

    for (size_t i = 0; i < std::size (parameterIds); ++i)
    {
        auto* parameter = processor.parameterState.getParameter (parameterIds[i]);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (valuesBefore[i]));
    }

    // A save first, as the state's timer would have run in a session by now.
    juce::MemoryBlock saved;
    processor.getStateInformation (saved);

    processor.setStateInformation (data, (int) size);
    processor.getStateInformation (saved);
    requireWellFormed (saved);

    for (const auto* id : parameterIds)
        require (liesOnGrid (rawValue (processor, id)), "a parameter lies off the grid or outside 0 to 100");

    BrevimoTeskAudioProcessor reopened;
    reopened.setStateInformation (saved.getData(), (int) saved.getSize());

    for (const auto* id : parameterIds)
        require (rawValue (reopened, id) == rawValue (processor, id), "the saved block does not bring back the same values");

    return 0;
}
