#include "engine/BandDesign.h"

namespace
{
using Coefficients = juce::dsp::IIR::Coefficients<float>;
using Design = juce::dsp::FilterDesign<float>;

bool reachesHalfTheRate (const CutDesign& cut, double sampleRate)
{
    return (double) cut.cornerHz >= sampleRate * 0.5;
}

// The silent section has the order of the design's first section, so a stage keeps its order
// whichever rate it was designed for and never reallocates its state on the audio thread.
Coefficients::Ptr makeSilentSection (const CutDesign& cut)
{
    if (cut.order % 2 == 1)
        return new Coefficients (0.0f, 0.0f, 1.0f, 0.0f);

    return new Coefficients (0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f);
}
} // namespace

SectionList designHighPassCut (const CutDesign& cut, double sampleRate)
{
    if (reachesHalfTheRate (cut, sampleRate))
    {
        SectionList silence;
        silence.add (makeSilentSection (cut));
        return silence;
    }

    return Design::designIIRHighpassHighOrderButterworthMethod (cut.cornerHz, sampleRate, cut.order);
}

SectionList designLowPassCut (const CutDesign& cut, double sampleRate)
{
    if (reachesHalfTheRate (cut, sampleRate))
        return {};

    return Design::designIIRLowpassHighOrderButterworthMethod (cut.cornerHz, sampleRate, cut.order);
}
