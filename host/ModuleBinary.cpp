/*
 * Builds the path of the binary inside a bundle from the platform's folder and extension, and
 * checks that the file is there.
 */
#include "host/ModuleBinary.h"
#include "host/HostCommandLine.h"

namespace
{
#if JUCE_WINDOWS
const juce::String architectureFolder { "x86_64-win" };
const juce::String binaryExtension { ".vst3" };
#else
const juce::String architectureFolder { "x86_64-linux" };
const juce::String binaryExtension { ".so" };
#endif
} // namespace

juce::File findModuleBinary (const juce::File& bundle)
{
    const auto folder = bundle.getChildFile ("Contents").getChildFile (architectureFolder);
    // The binary shares the bundle's base name: on Linux, Foo.vst3 leads to
    // Contents/x86_64-linux/Foo.so.
    const auto binary = folder.getChildFile (bundle.getFileNameWithoutExtension() + binaryExtension);

    if (! binary.existsAsFile())
        throw HostError ("no module binary in bundle: " + binary.getFullPathName());

    return binary;
}
