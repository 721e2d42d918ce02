/*
 * Loads a filter design into a chain's four fixed stages by copying values, and uses the bypass
 * flags to switch off stages without a section.
 */
#include "engine/StageCoefficients.h"

namespace
{
constexpr int highestStageOfAnyChain = 3;

// The stage index is a template argument because the chain's get and setBypassed need it at
// compile time.
template <int StageIndex>
void loadStage (CutChain& chain, const SectionList& sections, int highestStageIndex)
{
    if (StageIndex > highestStageIndex || StageIndex >= sections.size())
        return;

    const auto section = sections[StageIndex];

    if (section == nullptr)
        return;

    copyStageCoefficients (chain.get<StageIndex>().coefficients, section);
    chain.setBypassed<StageIndex> (false);
}
} // namespace

void applyStageCoefficients (CutChain& chain, const SectionList& sections, int highestStageIndex)
{
    // Bypassing everything first clears what an earlier, longer design had switched on; loadStage
    // then re-enables only the stages it fills.
    chain.setBypassed<0> (true);
    chain.setBypassed<1> (true);
    chain.setBypassed<2> (true);
    chain.setBypassed<3> (true);

    if (highestStageIndex < 0 || highestStageIndex > highestStageOfAnyChain)
        return;

    loadStage<3> (chain, sections, highestStageIndex);
    loadStage<2> (chain, sections, highestStageIndex);
    loadStage<1> (chain, sections, highestStageIndex);
    loadStage<0> (chain, sections, highestStageIndex);
}

void copyStageCoefficients (juce::dsp::IIR::Coefficients<float>::Ptr& stageCoefficients,
                            const juce::dsp::IIR::Coefficients<float>::Ptr& section)
{
    // A missing object on either side leaves the stage's values as they are, and a stage already
    // holding the section needs no copy.
    if (stageCoefficients == nullptr || section == nullptr || stageCoefficients == section)
        return;

    // Assigning the value array gives the stage fresh storage; the object itself stays the stage's.
    *stageCoefficients = *section;
}
