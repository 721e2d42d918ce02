// Paints the plug-in's two embedded pictures into the folder given as the argument:
//
//     BrevimoTeskArtwork <output folder>
//
// Everything is drawn from code with fixed random seeds, so running it again gives
// byte-identical files.

#include "BackPlatePainter.h"
#include "KnobStripPainter.h"

#include <juce_events/juce_events.h>

#include <iostream>

namespace
{
    bool writePng (const juce::Image& image, const juce::File& file)
    {
        juce::MemoryOutputStream data;

        if (! juce::PNGImageFormat().writeImageToStream (image, data))
            return false;

        // Leave an identical file untouched, so that the embedded data is not rebuilt.
        if (file.existsAsFile() && file.getSize() == (juce::int64) data.getDataSize())
        {
            juce::MemoryBlock existing;

            if (file.loadFileAsData (existing) && existing == data.getMemoryBlock())
                return true;
        }

        return file.replaceWithData (data.getData(), data.getDataSize());
    }

    int run (const juce::File& folder)
    {
        if (! folder.isDirectory())
        {
            std::cerr << "No such folder: " << folder.getFullPathName() << std::endl;
            return 1;
        }

        const Artwork::Typefaces typefaces;

        if (! typefaces.isValid())
            return 1;

        const auto backPlate = Artwork::BackPlatePainter (typefaces).paint();
        const auto strip = Artwork::KnobStripPainter().paint();

        for (const auto& [image, name] : { std::make_pair (backPlate, "BackPlate.png"),
                                           std::make_pair (strip, "knobStripImage.png") })
        {
            const auto file = folder.getChildFile (name);

            if (! writePng (image, file))
            {
                std::cerr << "Cannot write " << file.getFullPathName() << std::endl;
                return 1;
            }

            std::cout << file.getFullPathName() << ": " << image.getWidth() << " x " << image.getHeight()
                      << ", " << file.getSize() << " bytes" << std::endl;
        }

        return 0;
    }
}

int main (int argc, char* argv[])
{
    if (argc != 2)
    {
        std::cerr << "Usage: " << argv[0] << " <output folder>" << std::endl;
        return 2;
    }

    // Sets up and later tears down the framework's singletons, the font list among them.
    const juce::ScopedJuceInitialiser_GUI framework;

    return run (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
}
