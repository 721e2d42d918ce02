/*
 * Checks the state chunks that the host program saves and loads, by running it as a separate
 * process and reading its files and printed parameters. One test takes a saved chunk apart, one
 * passes it through a second process, and one loads hand-written texts. Since each run is a new
 * process, values reach a later run only through the chunk file or the --set arguments.
 */
#include "tests/ComponentChunk.h"
#include "tests/HostTestSupport.h"
#include "tests/StateBlockText.h"

#include <gtest/gtest.h>

namespace
{
// Reduces each "param" line to its name and everything after " value=", so that other fields do
// not affect the comparison. A line holding " name=DeHarsh value=0.375000 text=37.50" becomes
// "DeHarsh 0.375000 text=37.50".
juce::StringArray parameterLines (const juce::StringArray& lines)
{
    juce::StringArray found;

    for (const auto& line : lines)
        if (line.startsWith ("param "))
            found.add (line.fromFirstOccurrenceOf (" name=", false, false).upToFirstOccurrenceOf (" ", false, false)
                       + " " + line.fromFirstOccurrenceOf (" value=", false, false));

    return found;
}
} // namespace

TEST (HostState, ComponentChunkIsTheStateBlockFollowedByTheBypassTrailer)
{
    ScratchFolder scratch;
    const auto stateFile = scratch.file ("state.bin");
    const auto run = runHost ({ "save-state", builtBundle().getFullPathName(), "--set", "DeHarsh=37.5", "--set", "DeBrevy=100",
                                "--set", "Bypass=on", "--out", stateFile.getFullPathName() });
    ASSERT_EQ (run.exitCode, 0) << run.errors;

    juce::MemoryBlock chunk;
    ASSERT_TRUE (stateFile.loadFileAsData (chunk));
    const auto parts = ComponentChunk::split (chunk);

    // The one byte beyond the header is the terminating zero, so the reads of the first four bytes
    // and the last byte below stay inside the block.
    ASSERT_GE (parts.block.getSize(), ComponentChunk::blockHeaderSize + 1);
    EXPECT_EQ (std::memcmp (parts.block.getData(), "VC2!", 4), 0);
    EXPECT_EQ (static_cast<const char*> (parts.block.getData())[parts.block.getSize() - 1], 0);

    const auto text = parts.text();
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <BrevimoTesk>")) << text;
    // The text holds amounts on the 0 to 100 scale, not the normalised 0 to 1 values that
    // load-state prints.
    EXPECT_TRUE (text.contains ("<PARAM id=\"DeHarsh\" value=\"37.5\"/>")) << text;
    EXPECT_TRUE (text.contains ("<PARAM id=\"DeBrevy\" value=\"100.0\"/>")) << text;

    // Bypass travels outside the XML, as the only property of the trailer.
    EXPECT_EQ (parts.privateData.getType().toString(), ComponentChunk::trailerIdentifier);
    EXPECT_EQ (parts.privateData.getNumProperties(), 1);
    // The fallback is false, so a missing property fails here too.
    EXPECT_TRUE ((bool) parts.privateData.getProperty ("Bypass", false));
}

TEST (HostState, ChunkLoadedIntoFreshInstanceRestoresBothValuesAndBypass)
{
    ScratchFolder scratch;
    const auto stateFile = scratch.file ("state.bin");
    const auto resaved = scratch.file ("resaved.bin");

    const auto save = runHost ({ "save-state", builtBundle().getFullPathName(), "--set", "DeHarsh=37.5", "--set", "DeBrevy=100",
                                 "--set", "Bypass=on", "--out", stateFile.getFullPathName() });
    ASSERT_EQ (save.exitCode, 0) << save.errors;

    const auto load = runHost ({ "load-state", builtBundle().getFullPathName(), "--in", stateFile.getFullPathName(), "--out", resaved.getFullPathName() });
    ASSERT_EQ (load.exitCode, 0) << load.errors;

    // The printed values are normalised: 37.5 of 100 is 0.375000, while the text field keeps the
    // amount itself.
    EXPECT_EQ (parameterLines (load.outputLines()),
               juce::StringArray ("DeHarsh 0.375000 text=37.50", "DeBrevy 1.000000 text=100.00", "Bypass 1.000000 text=On"));

    // Nothing is lost on the way through the fresh instance: it saves the very same chunk.
    juce::MemoryBlock original, again;
    // Both loads must succeed, or two empty blocks would compare equal below.
    ASSERT_TRUE (stateFile.loadFileAsData (original));
    ASSERT_TRUE (resaved.loadFileAsData (again));
    EXPECT_EQ (original, again);
}

TEST (HostState, ChunksLoadAsTheirTextMeansAndDangerousOnesChangeNothing)
{
    // These are the amounts set on the command line before each load, 37.5 and 50, with Bypass
    // left off. A text that is refused must leave exactly these.
    const juce::StringArray unchanged { "DeHarsh 0.375000 text=37.50", "DeBrevy 0.500000 text=50.00", "Bypass 0.000000 text=Off" };

    struct Case
    {
        const char* name;
        juce::String text;
        // What load-state must print after the load, in the form parameterLines returns.
        juce::StringArray parameters;
    };

    const Case cases[] = {
        // The framework's XML parser would expand this entity until the stack runs out.
        { "a self-referring entity",
          "<!DOCTYPE r [<!ENTITY a \"x&a;\">]><r v=\"&a;\"><PARAM id=\"DeHarsh\" value=\"100\"/></r>",
          unchanged },
        { "an instruction, a comment and a CDATA section holding markers of dangerous texts",
          StateBlockText::document ("BrevimoTesk", "<?keep this?><!-- see <!DOCTYPE --><![CDATA[a &< b]]>" + StateBlockText::entries ("12.5", "100.0")),
          { "DeHarsh 0.125000 text=12.50", "DeBrevy 1.000000 text=100.00", "Bypass 0.000000 text=Off" } },
        // Both values are all but zero; the framework's own reading of their exponents overflows an int
        // and loads 10 and 100.
        { "values whose exponents are beyond an int",
          StateBlockText::document ("BrevimoTesk", StateBlockText::entries ("1e-4294967295", "2e-4294967286")),
          { "DeHarsh 0.000000 text=0.00", "DeBrevy 0.000000 text=0.00", "Bypass 0.000000 text=Off" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);

        const auto chunk = StateBlockText::block (c.text);

        ScratchFolder scratch;
        const auto stateFile = scratch.file ("chunk.bin");
        ASSERT_TRUE (stateFile.replaceWithData (chunk.getData(), chunk.getSize()));

        // The amounts set first differ from those in the texts that do load, so a skipped load
        // cannot pass for a successful one. The zeros of the exponent case, for instance, must
        // come from the chunk.
        const auto load = runHost ({ "load-state", builtBundle().getFullPathName(), "--set", "DeHarsh=37.5", "--set", "DeBrevy=50",
                                     "--in", stateFile.getFullPathName() });
        // A refused text is not an error for the host: it still exits with 0, and only the
        // parameters show the refusal.
        ASSERT_EQ (load.exitCode, 0) << load.errors;
        EXPECT_EQ (parameterLines (load.outputLines()), c.parameters);
    }
}
