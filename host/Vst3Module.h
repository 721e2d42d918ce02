#pragma once

#include <juce_core/juce_core.h>
#include <pluginterfaces/base/ipluginbase.h>

/** A bundle's module opened and entered through the SDK's plain entry points, with its factory;
    the factory is released and the module left with the object. */
class Vst3Module
{
public:
    /** Throws HostError when the module cannot be opened or entered, or offers no factory. */
    explicit Vst3Module (const juce::File& bundle);
    ~Vst3Module();

    Steinberg::IPluginFactory& getFactory() const noexcept { return *factory; }

private:
    juce::DynamicLibrary library;
    bool (*moduleExit)() = nullptr;
    Steinberg::IPluginFactory* factory = nullptr;

    JUCE_DECLARE_NON_COPYABLE (Vst3Module)
};
