#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <vector>

/** A Windows version resource (VS_VERSIONINFO) read from its raw bytes, as a Windows host's
    GetFileVersionInfo would see it. */
struct VersionResource
{
    /** VS_FIXEDFILEINFO, in its order. */
    struct FixedInfo
    {
        juce::uint32 signature = 0, structVersion = 0;
        juce::uint32 fileVersionMS = 0, fileVersionLS = 0, productVersionMS = 0, productVersionLS = 0;
        juce::uint32 fileFlagsMask = 0, fileFlags = 0, fileOS = 0, fileType = 0, fileSubtype = 0;
        juce::uint32 fileDateMS = 0, fileDateLS = 0;
    };

    using StringTable = std::map<juce::String, juce::String>;

    juce::String rootKey;
    FixedInfo fixed;

    /** The blocks under the root, in their order ("StringFileInfo", "VarFileInfo"). */
    juce::StringArray blocks;

    /** Each string table of StringFileInfo, keyed by its language and code page ("040904E4"). */
    std::map<juce::String, StringTable> stringTables;

    /** The language and code page pairs of VarFileInfo's "Translation". */
    std::vector<std::pair<juce::uint16, juce::uint16>> translations;

    /** Reads the resource; throws std::runtime_error when the bytes are not a well-formed one. */
    static VersionResource parse (const juce::MemoryBlock& raw);
};
