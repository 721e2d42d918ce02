#pragma once

#include <juce_dsp/juce_dsp.h>

/** A high-pass or low-pass cut of up to four IIR sections; stages that get no section are bypassed. */
using CutChain = juce::dsp::ProcessorChain<juce::dsp::IIR::Filter<float>,
                                           juce::dsp::IIR::Filter<float>,
                                           juce::dsp::IIR::Filter<float>,
                                           juce::dsp::IIR::Filter<float>>;

/** One band of one channel: its high-pass cut (element 0) followed by its low-pass cut (element 1). */
using BandChain = juce::dsp::ProcessorChain<CutChain, CutChain>;
