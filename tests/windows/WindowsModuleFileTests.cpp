/*
 * Checks the built Windows binaries by inspecting the files, without running them. The helpers
 * call objdump or wrestool and turn the printed text into lists, or extract a resource as bytes.
 * Version data then goes through VersionResource::parse and the manifest through JUCE's XML
 * parser. The expected exports, instructions, resources and version strings are written out in
 * full, so an intended change to the build needs the matching change here.
 */
#include "tests/windows/VersionResource.h"
#include "tests/windows/WindowsBuild.h"

#include <gtest/gtest.h>

namespace
{
// Reads Windows binaries on the Linux machine that runs the tests.
const juce::String objdump { "x86_64-w64-mingw32-objdump" };

// DLLs that come with every 64-bit Windows: what the module and the host may import.
const juce::StringArray windowsSystemDlls {
    "advapi32.dll", "comctl32.dll", "comdlg32.dll", "crypt32.dll", "d2d1.dll", "d3d11.dll", "dcomp.dll",
    "dwmapi.dll", "dwrite.dll", "dxgi.dll", "gdi32.dll", "imm32.dll", "kernel32.dll", "msvcrt.dll",
    "ole32.dll", "oleaut32.dll", "opengl32.dll", "rpcrt4.dll", "setupapi.dll", "shell32.dll", "shlwapi.dll",
    "user32.dll", "uxtheme.dll", "version.dll", "wininet.dll", "winmm.dll", "ws2_32.dll", "wsock32.dll",
};

// Returns the trimmed lines between the heading and the next blank line. The heading must match a
// whole line; if it is absent, start is -1 and the result is empty.
juce::StringArray linesAfter (const juce::StringArray& lines, const juce::String& heading)
{
    juce::StringArray section;
    const auto start = lines.indexOf (heading);

    for (int i = start + 1; start >= 0 && i < lines.size() && lines[i].trim().isNotEmpty(); ++i)
        section.add (lines[i].trim());

    return section;
}

// Gives the header dump that holds both the export and the import tables. A failed run is recorded
// but does not stop the caller, which then works on whatever was printed.
juce::StringArray privateHeaders (const juce::File& binary)
{
    const auto run = runProgram (objdump, { "-p", binary.getFullPathName() });
    EXPECT_EQ (run.exitCode, 0) << run.errors;
    return run.outputLines();
}

juce::StringArray exportedNames (const juce::File& binary)
{
    juce::StringArray names;

    // Keeps what follows the first bracket: "[ 0] InitDll" gives "InitDll".
    for (const auto& entry : linesAfter (privateHeaders (binary), "[Ordinal/Name Pointer] Table"))
        names.add (entry.fromFirstOccurrenceOf ("]", false, false).trim());

    return names;
}

juce::StringArray importedDlls (const juce::File& binary)
{
    juce::StringArray dlls;

    // Windows ignores case in DLL names, so they are lowered to match windowsSystemDlls: "DLL
    // Name: KERNEL32.dll" gives "kernel32.dll".
    for (const auto& line : privateHeaders (binary))
        if (line.trim().startsWith ("DLL Name:"))
            dlls.add (line.fromFirstOccurrenceOf (":", false, false).trim().toLowerCase());

    return dlls;
}

/** The instructions of an exported function up to its first return, spaces collapsed. */
juce::StringArray instructionsOf (const juce::File& binary, const juce::String& function)
{
    const auto run = runProgram (objdump, { "-d", "--disassemble=" + function, binary.getFullPathName() });
    EXPECT_EQ (run.exitCode, 0) << run.errors;

    juce::StringArray instructions;
    bool inFunction = false;

    for (const auto& line : run.outputLines())
    {
        // The label line, such as "0000000180001000 <InitDll>:", marks where the function starts;
        // lines before it are skipped.
        if (line.endsWith ("<" + function + ">:"))
        {
            inFunction = true;
            continue;
        }

        // An instruction line has three fields split by tabs: address, raw bytes and text. Lines
        // with fewer hold no instruction text.
        const auto fields = juce::StringArray::fromTokens (line, "\t", "");

        if (! inFunction || fields.size() < 3)
            continue;

        // objdump pads the mnemonic with spaces, so "mov    $0x1,%eax" is rejoined as "mov
        // $0x1,%eax".
        auto words = juce::StringArray::fromTokens (fields[2], " ", "");
        words.removeEmptyStrings();
        const auto instruction = words.joinIntoString (" ");
        instructions.add (instruction);

        // Stops here so that padding after the function does not count as part of it.
        if (instruction == "ret")
            break;
    }

    return instructions;
}

// wrestool writes the resource to a scratch file, which is then loaded into memory, so the
// returned bytes do not depend on the file. Type and name are passed as text, even when they are
// numbers. If no file was written, the expectation fails and the block is empty.
juce::MemoryBlock extractResource (const juce::String& type, const juce::String& name)
{
    const ScratchFolder scratch;
    const auto file = scratch.file ("resource.bin");
    const auto run = runProgram ("wrestool", { "-x", "--raw", "--type=" + type, "--name=" + name, "-o", file.getFullPathName(), windowsModuleBinary().getFullPathName() });
    EXPECT_EQ (run.exitCode, 0) << run.errors;

    juce::MemoryBlock data;
    EXPECT_TRUE (file.loadFileAsData (data)) << "no resource of type " << type << " named " << name;
    return data;
}
} // namespace

TEST (WindowsModuleFile, ExportsExactlyTheThreeVst3EntryPoints)
{
    // The PE format sorts the export name table, so the names are expected in alphabetical order.
    // Joining them also catches an extra or a missing export.
    EXPECT_EQ (exportedNames (windowsModuleBinary()).joinIntoString (" "), juce::String ("ExitDll GetPluginFactory InitDll"));
}

TEST (WindowsModuleFile, InitDllAndExitDllDoNothingButReportSuccess)
{
    for (const auto* function : { "InitDll", "ExitDll" })
    {
        SCOPED_TRACE (function);
        // The x64 convention returns an integer in eax, so these two instructions return 1. Any
        // added work would lengthen the list and fail the comparison.
        EXPECT_EQ (instructionsOf (windowsModuleBinary(), function).joinIntoString ("; "), juce::String ("mov $0x1,%eax; ret"));
    }
}

TEST (WindowsModuleFile, ModuleAndHostImportOnlyWindowsSystemDlls)
{
    for (const auto& binary : { windowsModuleBinary(), windowsHost() })
    {
        SCOPED_TRACE (binary.getFileName());
        const auto dlls = importedDlls (binary);
        // Without this check an empty list would pass, as the loop below would have nothing to
        // test.
        EXPECT_TRUE (dlls.contains ("kernel32.dll")) << "no import table read";

        for (const auto& dll : dlls)
            EXPECT_TRUE (windowsSystemDlls.contains (dll)) << dll << " is not part of Windows";
    }
}

TEST (WindowsModuleFile, HoldsOneVersionResourceAndTheManifestUnderTheLibraryId)
{
    const auto run = runProgram ("wrestool", { "-l", windowsModuleBinary().getFullPathName() });
    ASSERT_EQ (run.exitCode, 0) << run.errors;

    juce::StringArray resources;

    // Cuts off the bracketed details, which include the offset and size and can change from build
    // to build.
    for (const auto& line : run.outputLines())
        resources.add (line.upToFirstOccurrenceOf (" [", false, false));

    // Type 16 is a version resource and type 24 a manifest; language 1033 is 0x0409. Comparing the
    // joined lines fixes the number and order of the resources too.
    EXPECT_EQ (resources.joinIntoString ("\n"), juce::String ("--type=16 --name=1 --language=1033\n--type=24 --name=2 --language=1033"));
}

TEST (WindowsModuleFile, VersionResourceCarriesTheProductIdentity)
{
    const auto resource = VersionResource::parse (extractResource ("16", "1"));
    const auto& fixed = resource.fixed;

    EXPECT_EQ (resource.rootKey, "VS_VERSION_INFO");
    EXPECT_EQ (fixed.signature, 0xfeef04bdu);
    EXPECT_EQ (fixed.structVersion, 0x00010000u);
    // The high half holds the major number and the low half the minor, so 0x00010000 reads as 1.0;
    // the LS field holds the last two numbers the same way.
    EXPECT_EQ (fixed.fileVersionMS, 0x00010000u) << "file version 1.0.0.0";
    EXPECT_EQ (fixed.fileVersionLS, 0u);
    EXPECT_EQ (fixed.productVersionMS, 0u) << "product version 0.0.0.0";
    EXPECT_EQ (fixed.productVersionLS, 0u);
    EXPECT_EQ (fixed.fileFlagsMask, 0x3fu);
    EXPECT_EQ (fixed.fileFlags, 0u) << "neither debug, pre-release nor patched";
    EXPECT_EQ (fixed.fileOS, 0x00040004u) << "VOS_NT_WINDOWS32";
    EXPECT_EQ (fixed.fileType, 2u) << "VFT_DLL";
    EXPECT_EQ (fixed.fileSubtype, 0u);
    EXPECT_EQ (fixed.fileDateMS, 0u);
    EXPECT_EQ (fixed.fileDateLS, 0u);

    EXPECT_EQ (resource.blocks.joinIntoString (" "), juce::String ("StringFileInfo VarFileInfo"));

    // Whole maps are compared, so a missing, extra or altered string fails the test. The key
    // spells the language and code page in hexadecimal, the same two values as the translation
    // pair below.
    const std::map<juce::String, VersionResource::StringTable> expectedTables {
        { "040904E4",
          { { "CompanyName", "Korvel Audio" },
            { "FileDescription", "Brevimo Tesk" },
            { "FileVersion", "1.0.0" },
            { "LegalCopyright", "Copyright (C) 2026 Korvel Audio, by Ilse Brandvold" },
            { "ProductName", "Brevimo Tesk" },
            { "ProductVersion", "1.0.0" } } },
    };
    EXPECT_EQ (resource.stringTables, expectedTables);

    const std::vector<std::pair<juce::uint16, juce::uint16>> usEnglishWestern { { 0x0409, 0x04e4 } };
    EXPECT_EQ (resource.translations, usEnglishWestern);
}

TEST (WindowsModuleFile, ManifestRunsAtTheCallersLevelWithCommonControlsSix)
{
    const auto data = extractResource ("24", "2");
    const auto manifest = juce::XmlDocument::parse (data.toString());
    // Text that is not XML gives a null pointer, so the test must stop here before the manifest is
    // used.
    ASSERT_NE (manifest, nullptr) << data.toString();

    // The path lists child element names from the root element down, separated by slashes; an
    // empty path means the root itself.
    struct Field
    {
        const char* path;
        const char* attribute;
        const char* value;
    };

    const Field fields[] {
        { "", "xmlns", "urn:schemas-microsoft-com:asm.v1" },
        { "", "manifestVersion", "1.0" },
        { "trustInfo", "xmlns", "urn:schemas-microsoft-com:asm.v3" },
        { "trustInfo/security/requestedPrivileges/requestedExecutionLevel", "level", "asInvoker" },
        { "trustInfo/security/requestedPrivileges/requestedExecutionLevel", "uiAccess", "false" },
        { "dependency/dependentAssembly/assemblyIdentity", "type", "win32" },
        { "dependency/dependentAssembly/assemblyIdentity", "name", "Microsoft.Windows.Common-Controls" },
        { "dependency/dependentAssembly/assemblyIdentity", "version", "6.0.0.0" },
        { "dependency/dependentAssembly/assemblyIdentity", "processorArchitecture", "*" },
        { "dependency/dependentAssembly/assemblyIdentity", "publicKeyToken", "6595b64144ccf1df" },
        { "dependency/dependentAssembly/assemblyIdentity", "language", "*" },
    };

    EXPECT_EQ (manifest->getTagName(), "assembly");

    for (const auto& field : fields)
    {
        SCOPED_TRACE (juce::String (field.path) + " " + field.attribute);
        const juce::XmlElement* element = manifest.get();

        // Each step takes the first child of that name. A missing element stays null through the
        // remaining steps, and the assertion after the loop reports it. An empty path gives no
        // tokens and leaves the root in place.
        for (const auto& name : juce::StringArray::fromTokens (field.path, "/", ""))
            element = element != nullptr ? element->getChildByName (name) : nullptr;

        ASSERT_NE (element, nullptr);
        // An absent attribute reads as an empty string, which matches none of the expected values.
        EXPECT_EQ (element->getStringAttribute (field.attribute), field.value);
    }
}
