#pragma once

#include "engine/BandChain.h"

/** One filter design: a coefficient object per section, in the order the design makes them. */
using SectionList = juce::ReferenceCountedArray<juce::dsp::IIR::Coefficients<float>>;

/** Loads sections highestStageIndex down to 0 into the cut chain's stages of the same index and
    bypasses every other stage. An index outside 0 to 3 leaves all four stages bypassed. */
void applyStageCoefficients (CutChain& chain, const SectionList& sections, int highestStageIndex);

/** Copies the section's values into the stage's own coefficient object, so that no stage ever
    shares its coefficients with a design or with another stage. */
void copyStageCoefficients (juce::dsp::IIR::Coefficients<float>::Ptr& stageCoefficients,
                            const juce::dsp::IIR::Coefficients<float>::Ptr& section);
