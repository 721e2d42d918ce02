/*
 * Opens a bundle's binary, looks up its three exported functions, enters the module and fetches
 * its factory, in that order. The destructor undoes the last two steps in reverse. A constructor
 * that throws never reaches that destructor, so each failure path has to leave nothing entered
 * behind it.
 */
#include "host/Vst3Module.h"
#include "host/HostCommandLine.h"
#include "host/ModuleBinary.h"

namespace
{
using GetFactoryFunction = Steinberg::IPluginFactory* (PLUGIN_API*) ();
using ModuleExitFunction = bool (*) ();

// The SDK's module entry points: Windows modules take no argument, Linux ones their own handle.
#if JUCE_WINDOWS
using ModuleEntryFunction = bool (*) ();
const juce::String moduleEntryName { "InitDll" };
const juce::String moduleExitName { "ExitDll" };

bool enterModule (ModuleEntryFunction moduleEntry, juce::DynamicLibrary&)
{
    return moduleEntry();
}
#else
using ModuleEntryFunction = bool (*) (void*);
const juce::String moduleEntryName { "ModuleEntry" };
const juce::String moduleExitName { "ModuleExit" };

bool enterModule (ModuleEntryFunction moduleEntry, juce::DynamicLibrary& library)
{
    return moduleEntry (library.getNativeHandle());
}
#endif
} // namespace

Vst3Module::Vst3Module (const juce::File& bundle)
{
    if (! library.open (findModuleBinary (bundle).getFullPathName()))
        throw HostError ("cannot open the module of " + bundle.getFullPathName());

    auto moduleEntry = reinterpret_cast<ModuleEntryFunction> (library.getFunction (moduleEntryName));
    auto exit = reinterpret_cast<ModuleExitFunction> (library.getFunction (moduleExitName));
    auto getFactory = reinterpret_cast<GetFactoryFunction> (library.getFunction ("GetPluginFactory"));

    // Checked before entering, so that a module is never entered without a known way to leave it.
    if (moduleEntry == nullptr || exit == nullptr || getFactory == nullptr)
        throw HostError ("the module does not export " + moduleEntryName + ", " + moduleExitName + " and GetPluginFactory");

    if (! enterModule (moduleEntry, library))
        throw HostError ("the module's " + moduleEntryName + " failed");

    factory = getFactory();

    if (factory == nullptr)
    {
        // The module has already been entered here, so it must be left by hand; the library member
        // then closes itself as the exception unwinds.
        exit();
        throw HostError ("the module's GetPluginFactory returned no factory");
    }

    moduleExit = exit;
}

Vst3Module::~Vst3Module()
{
    // The module's own objects must all be gone before it is left and closed.
    factory->release();
    // The library member is destroyed only after this body, so the exit function's code is still
    // loaded when it is called.
    moduleExit();
}
