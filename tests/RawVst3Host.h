#pragma once

#include "host/Vst3Module.h"

#include <juce_core/juce_core.h>
#include <pluginterfaces/vst/ivstcomponent.h>

/** A host with nothing between it and the plug-in but the VST3 SDK's interfaces: it opens the
    module, enters it, and makes audio-effect components from the module's own factory. */
class RawVst3Host
{
public:
    /** An audio-effect component, initialised; terminated and released with the object. */
    class Component
    {
    public:
        explicit Component (Steinberg::Vst::IComponent& created);
        ~Component();

        /** Hands the bytes to the component's setState in a stream of ours; true where it answers kResultTrue. */
        bool setState (const juce::MemoryBlock& chunk);

        /** What the component's getState writes into a stream of ours; empty where it fails. */
        juce::MemoryBlock getState();

    private:
        Steinberg::Vst::IComponent& component;

        JUCE_DECLARE_NON_COPYABLE (Component)
    };

    explicit RawVst3Host (const juce::File& moduleBinary);

    /** What kept the module from loading or its factory from offering an audio effect; empty when none. */
    const juce::String& problem() const noexcept { return loadProblem; }

    /** A fresh component of the module's audio-effect class, or nullptr where the factory makes none. */
    std::unique_ptr<Component> createComponent();

private:
    std::unique_ptr<Vst3Module> module;
    Steinberg::TUID audioEffectClass {};
    juce::String loadProblem;

    JUCE_DECLARE_NON_COPYABLE (RawVst3Host)
};
