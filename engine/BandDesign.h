#pragma once

#include "engine/StageCoefficients.h"

/** The corner and Butterworth order of one cut of a band. */
struct CutDesign
{
    float cornerHz;
    int order;

    /** The stage the design's last order would reach; stages above it are never loaded. */
    constexpr int highestStageIndex() const noexcept { return order - 1; }
};

/** The four cuts that make the two bands: DeHarsh 1 kHz to 8 kHz, DeBrevy 145 Hz to 600 Hz. */
namespace BandCuts
{
inline constexpr CutDesign deHarshHighPass { 1000.0f, 4 };
inline constexpr CutDesign deHarshLowPass { 8000.0f, 3 };
inline constexpr CutDesign deBrevyHighPass { 145.0f, 1 };
inline constexpr CutDesign deBrevyLowPass { 600.0f, 2 };
} // namespace BandCuts

/** The Butterworth high-pass sections for the rate. When the corner lies at or above half the
    rate nothing of the band can pass, so the list is one section whose output is silence. */
SectionList designHighPassCut (const CutDesign& cut, double sampleRate);

/** The Butterworth low-pass sections for the rate. When the corner lies at or above half the
    rate there is nothing to cut, so the list is empty and the stages it would fill stay bypassed. */
SectionList designLowPassCut (const CutDesign& cut, double sampleRate);
