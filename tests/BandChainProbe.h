#pragma once

#include "engine/BrevimoTeskAudioProcessor.h"

/** Reads a processor's band chains, stage by stage, for tests that check the designs. */
struct BandChainProbe
{
    enum class Band
    {
        deHarsh,
        deBrevy
    };

    /** A stage's coefficient object, its values and whether its cut chain bypasses it. */
    struct Stage
    {
        const juce::dsp::IIR::Coefficients<float>* object = nullptr;
        std::vector<float> values;
        bool bypassed = false;
    };

    static const BandChain& chain (const BrevimoTeskAudioProcessor& processor, Band band, int channel)
    {
        if (band == Band::deHarsh)
            return channel == 0 ? processor.deHarshChainLeft : processor.deHarshChainRight;

        return channel == 0 ? processor.deBrevyChainLeft : processor.deBrevyChainRight;
    }

    /** cut 0 is the high-pass cut chain, cut 1 the low-pass one. */
    static Stage stage (const BandChain& bandChain, int cut, int stageIndex)
    {
        return stage (cut == 0 ? bandChain.get<0>() : bandChain.get<1>(), stageIndex);
    }

    static Stage stage (const CutChain& cutChain, int stageIndex)
    {
        switch (stageIndex)
        {
            case 0:
                return read (cutChain.get<0>(), cutChain.isBypassed<0>());
            case 1:
                return read (cutChain.get<1>(), cutChain.isBypassed<1>());
            case 2:
                return read (cutChain.get<2>(), cutChain.isBypassed<2>());
            default:
                return read (cutChain.get<3>(), cutChain.isBypassed<3>());
        }
    }

private:
    static Stage read (const juce::dsp::IIR::Filter<float>& filter, bool bypassed)
    {
        Stage result;
        result.object = filter.coefficients.get();
        result.bypassed = bypassed;

        if (result.object != nullptr)
            result.values.assign (result.object->coefficients.begin(), result.object->coefficients.end());

        return result;
    }
};
