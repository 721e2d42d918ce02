/*
 * Saves and loads processor state as blocks of bytes and checks what each block does to the
 * parameter values and to the next save. A block is four magic bytes, a little-endian text length,
 * the XML text and a zero byte; small helpers build, damage and take apart such blocks. The
 * largest test runs a table of them: each row is loaded into a session with known values, the
 * session is saved, and that save must restore a fresh instance exactly. Values are read straight
 * after a load, so it must have taken effect by the time it returns.
 */
#include "engine/BrevimoTeskAudioProcessor.h"
#include "engine/StateBlockScreening.h"
#include "tests/ProcessorDriver.h"
#include "tests/StateBlockText.h"

#include <gtest/gtest.h>

namespace
{
using StateBlockText::document;
using StateBlockText::entries;

// Four bytes of magic and four of text length stand before the text.
constexpr int headerSize = 8;

float rawValue (BrevimoTeskAudioProcessor& processor, const char* id)
{
    return processor.parameterState.getRawParameterValue (id)->load();
}

juce::MemoryBlock saveState (BrevimoTeskAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

void loadState (BrevimoTeskAudioProcessor& processor, const juce::MemoryBlock& block)
{
    processor.setStateInformation (block.getData(), (int) block.getSize());
}

juce::uint32 storedLength (const juce::MemoryBlock& block)
{
    // Reads bytes 4 to 7, just behind the magic, so the block must hold at least 8 bytes.
    return juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (block.getData(), 4));
}

/** The XML text of a block as the framework wrote it, without the closing zero byte. */
juce::String textOf (const juce::MemoryBlock& block)
{
    // The block must hold at least 9 bytes, the header and the closing zero; one of 109 bytes
    // yields 100 bytes of text. The stored length plays no part, so a test can compare the two.
    return juce::String::fromUTF8 (static_cast<const char*> (block.getData()) + headerSize, (int) block.getSize() - headerSize - 1);
}

/** A block in the framework's form around any bytes, with its stored length and ending adjustable. */
juce::MemoryBlock makeBlock (const juce::MemoryBlock& textBytes, juce::int64 lengthAdjustment = 0, bool withClosingZero = true)
{
    juce::MemoryOutputStream out;
    out.write ("VC2!", 4);
    // The adjustment falsifies only the stored number, not the bytes: 300 bytes of text with an
    // adjustment of 1000 are stored as 1300. JUCE's writeInt is little-endian on every platform,
    // which is how storedLength reads it.
    out.writeInt ((int) ((juce::int64) textBytes.getSize() + lengthAdjustment));
    out << textBytes;

    if (withClosingZero)
        out.writeByte (0);

    return out.getMemoryBlock();
}

juce::MemoryBlock makeBlock (const juce::String& text, juce::int64 lengthAdjustment = 0, bool withClosingZero = true)
{
    // The UTF-8 byte count leaves out the string's terminator, so a closing zero comes only from
    // the other overload.
    return makeBlock (juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()), lengthAdjustment, withClosingZero);
}

/** Fails the calling test unless the last entry of each parameter in a saved text holds exactly
    the parameter's current value. */
void expectEntriesHoldCurrentValues (const juce::String& text, BrevimoTeskAudioProcessor& processor)
{
    const auto xml = juce::parseXML (text);
    // A failed ASSERT leaves this helper only; the calling test records the failure and goes on.
    ASSERT_NE (xml, nullptr) << text;

    for (const auto* id : { "DeHarsh", "DeBrevy" })
    {
        const juce::XmlElement* last = nullptr;

        // A later match replaces an earlier one, just as the later entry wins when a block repeats
        // an id. The element's name is not compared.
        for (const auto* child : xml->getChildIterator())
            if (child->getStringAttribute ("id") == id)
                last = child;

        ASSERT_NE (last, nullptr) << id << " has no entry in " << text;
        // getDoubleAttribute answers 0 for a missing attribute, so without this check an entry
        // with no value would pass for a parameter that stands at 0.
        EXPECT_TRUE (last->hasAttribute ("value")) << id << " in " << text;
        // The comparison is exact: the text must carry enough digits to give back the very same
        // float.
        EXPECT_EQ ((float) last->getDoubleAttribute ("value"), rawValue (processor, id)) << id << " in " << text;
    }
}

// The block comes in by value, so the caller's own stays intact for further cases. Only bytes 4 to
// 7 of the copy change.
juce::MemoryBlock withStoredLength (juce::MemoryBlock block, juce::uint32 length)
{
    const auto littleEndian = juce::ByteOrder::swapIfBigEndian (length);
    block.copyFrom (&littleEndian, 4, 4);
    return block;
}

/** A processor whose values the state's timer has already copied into its tree, as in a session
    that has run for a while: what the next load keeps or changes is then plain. */
struct ProcessorWithValues
{
    // Both values differ from the default 0 and from the 37.5 and 100 that many cases load, so a
    // block that is ignored, one that loads and one that resets a value can be told apart.
    static constexpr float deHarshBefore = 12.34f;
    static constexpr float deBrevyBefore = 56.78f;

    ProcessorWithValues()
    {
        ProcessorDriver::setAmount (processor, "DeHarsh", deHarshBefore);
        ProcessorDriver::setAmount (processor, "DeBrevy", deBrevyBefore);
        // The returned block is dropped; the call is made for its effect, since saving brings the
        // tree up to date without waiting for the timer.
        saveState (processor);
    }

    BrevimoTeskAudioProcessor processor;
};
} // namespace

TEST (StateBlock, FreshProcessorSavesHeaderSingleLineXmlAndClosingZero)
{
    BrevimoTeskAudioProcessor processor;
    const auto block = saveState (processor);

    // Stops the test before the reads below if the block is too short: 9 bytes would be a header
    // and a closing zero with no text between them.
    ASSERT_GT (block.getSize(), (size_t) headerSize + 1);
    EXPECT_EQ (std::memcmp (block.getData(), "VC2!", 4), 0);
    // The 9 bytes taken off are the header's 8 and the closing zero, so the stored length counts
    // the text alone.
    EXPECT_EQ (storedLength (block), (juce::uint32) block.getSize() - 9);
    EXPECT_EQ (static_cast<const char*> (block.getData())[block.getSize() - 1], 0);

    const auto text = textOf (block);
    EXPECT_EQ ((juce::uint32) text.getNumBytesAsUTF8(), storedLength (block));

    const auto deHarsh = juce::String ("<PARAM id=\"DeHarsh\" value=\"0.0\"/>");
    const auto deBrevy = juce::String ("<PARAM id=\"DeBrevy\" value=\"0.0\"/>");
    // The order of the two entries is left open, but the whole text must equal one of these, which
    // leaves no room for line breaks or further entries.
    const juce::StringArray accepted { document ("BrevimoTesk", deHarsh + deBrevy), document ("BrevimoTesk", deBrevy + deHarsh) };
    EXPECT_TRUE (accepted.contains (text)) << text;
}

TEST (StateBlock, SavedValuesComeBackInAnotherInstance)
{
    BrevimoTeskAudioProcessor source;
    ProcessorDriver::setAmount (source, "DeHarsh", 37.5f);
    ProcessorDriver::setAmount (source, "DeBrevy", 100.0f);
    const auto block = saveState (source);

    const auto text = textOf (block);
    EXPECT_TRUE (text.contains ("<PARAM id=\"DeHarsh\" value=\"37.5\"/>")) << text;
    EXPECT_TRUE (text.contains ("<PARAM id=\"DeBrevy\" value=\"100.0\"/>")) << text;

    BrevimoTeskAudioProcessor restored;
    loadState (restored, block);
    // 37.5 and 100 have exact float forms, which lets the test compare without a tolerance.
    EXPECT_EQ (rawValue (restored, "DeHarsh"), 37.5f);
    EXPECT_EQ (rawValue (restored, "DeBrevy"), 100.0f);
}

TEST (StateBlock, SaveRightAfterChangeHoldsNewValueBeforeStateTimerRuns)
{
    // The tests' message loop never runs, so the state's own timer cannot copy the change.
    ProcessorWithValues session;
    ProcessorDriver::setAmount (session.processor, "DeBrevy", 25.0f);

    // A save that wrote the tree as it stood would still hold 56.78 here, left by the save in the
    // session's constructor.
    const auto text = textOf (saveState (session.processor));
    EXPECT_TRUE (text.contains ("<PARAM id=\"DeBrevy\" value=\"25.0\"/>")) << text;
}

TEST (StateBlock, DamagedAndForeignBlocksLoadOrLeaveParametersAsSpecified)
{
    const auto valid = makeBlock (document ("BrevimoTesk", entries ("37.5", "100.0")));
    // Pairs give DeHarsh first, then DeBrevy. This one is expected wherever a block must change
    // nothing.
    const auto before = std::make_pair (ProcessorWithValues::deHarshBefore, ProcessorWithValues::deBrevyBefore);
    const auto loaded = std::make_pair (37.5f, 100.0f);

    struct Case
    {
        juce::String name;
        juce::MemoryBlock block;
        std::pair<float, float> after;
        // Pieces of text that the next save must contain; rows that leave the list out skip that
        // check.
        juce::StringArray nextSaveHolds {};
    };

    std::vector<Case> cases;

    // Nine prefixes, from no byte at all to the bare header: none reaches the text, so none may
    // change a value.
    for (size_t size = 0; size <= (size_t) headerSize; ++size)
        cases.push_back ({ "first " + juce::String ((int) size) + " bytes of a valid block", juce::MemoryBlock (valid.getData(), size), before });

    auto wrongMagic = valid;
    // The first three bytes stay right, so a comparison of only part of the magic would let this
    // block through.
    static_cast<char*> (wrongMagic.getData())[3] = '?';

    // The root tag is part of the check because a load takes over the document's root name: after
    // the Foreign case the next save must carry Foreign too.
    const auto nextSave = [] (const juce::String& root, const juce::String& deHarsh, const juce::String& deBrevy)
    {
        return juce::StringArray { "<" + root + ">",
                                   "<PARAM id=\"DeHarsh\" value=\"" + deHarsh + "\"/>",
                                   "<PARAM id=\"DeBrevy\" value=\"" + deBrevy + "\"/>" };
    };

    // The outermost element serves as the root and there are no entries, so the row asks only that
    // the load returns and leaves the values alone.
    const auto nestedTooDeep = juce::String::repeatedString ("<a>", 100000) + juce::String::repeatedString ("</a>", 100000);
    // A quoted value ending in the lead byte of a three-byte character and one plain byte.
    const juce::MemoryBlock cutCharacter ("<r a=\"\xe3" "a", 8);

    // An entry whose name ends in 'r' written in two bytes.
    const juce::MemoryBlock overlongName ("<r><PAR\xc1\xb2 id=\"DeHarsh\" value=\"37.5\"/></r>", 41);

    // The entries beside elements that nest to the given depth, the root counted.
    const auto nestedTo = [] (int depth)
    {
        // The root is one level, so depth - 1 elements go inside it: a depth of 3 is the root, one
        // element and another within that. From a depth of 2 on, the entries add no level of their
        // own.
        return document ("BrevimoTesk", entries ("37.5", "100.0") + juce::String::repeatedString ("<a>", depth - 1)
                                            + juce::String::repeatedString ("</a>", depth - 1));
    };

    // The markup stands before the entries, so a parser that loses its place in it misses the
    // values as well.
    const auto before37And100 = [] (const juce::String& markup) { return makeBlock (document ("BrevimoTesk", markup + entries ("37.5", "100.0"))); };
    // DeBrevy is fixed at 25, unlike the session's 56.78, so a row also shows whether the document
    // as a whole was taken, whatever becomes of DeHarsh.
    const auto deHarshValue = [] (const juce::String& value) { return makeBlock (document ("BrevimoTesk", entries (value, "25.0"))); };

    // A stored length beyond the data or a missing closing zero still loads, but a length of 0, or
    // one that is negative as a signed int, does not. Refusal is all or nothing: good entries
    // before a bad spot do not count. 150 is held to 100, and 37.504 moves to 37.5. Four base-64
    // characters carry 24 bits, or 3 bytes, so the binary row stating 3 loads while those stating
    // -4 and 2000000000 do not. The row with the cut character omits the closing zero so that the
    // broken character ends the data.
    cases.insert (cases.end(), {
        { "the valid block", valid, loaded, nextSave ("BrevimoTesk", "37.5", "100.0") },
        { "wrong magic", wrongMagic, before },
        { "stored length 0", withStoredLength (valid, 0), before },
        { "stored length with the top bit set", withStoredLength (valid, 0x80000000u | storedLength (valid)), before },
        { "stored length larger than the data", makeBlock (document ("BrevimoTesk", entries ("37.5", "100.0")), 1000), loaded },
        { "no closing zero byte", makeBlock (document ("BrevimoTesk", entries ("37.5", "100.0")), 0, false), loaded },
        { "text that is not XML", makeBlock ("not XML at all"), before },
        { "XML cut off inside a quoted value", makeBlock (document ("BrevimoTesk", entries ("37.5", "100.0")).dropLastCharacters (20)), before },
        { "another root name", makeBlock (document ("Foreign", entries ("37.5", "100.0"))), loaded, nextSave ("Foreign", "37.5", "100.0") },
        { "an entry without value",
          makeBlock (document ("BrevimoTesk", "<PARAM id=\"DeHarsh\"/><PARAM id=\"DeBrevy\" value=\"100.0\"/>")),
          { 0.0f, 100.0f },
          nextSave ("BrevimoTesk", "0.0", "100.0") },
        { "value 150 and 37.504", makeBlock (document ("BrevimoTesk", entries ("150", "37.504"))), { 100.0f, 37.5f }, nextSave ("BrevimoTesk", "100.0", "37.5") },
        { "a value off the grid that rounds to the current value",
          makeBlock (document ("BrevimoTesk", entries ("12.34", "56.781"))),
          before },
        { "the same id twice, the later wins",
          makeBlock (document ("BrevimoTesk", entries ("1.0", "2.0") + "<PARAM id=\"DeHarsh\" value=\"37.5\"/>")),
          { 37.5f, 2.0f } },
        { "an unknown id",
          makeBlock (document ("BrevimoTesk", entries ("37.5", "100.0") + "<PARAM id=\"Other\" value=\"7\"/>")),
          loaded,
          { "<PARAM id=\"Other\" value=\"7\"/>" } },
        { "a missing entry keeps its parameter's value",
          makeBlock (document ("BrevimoTesk", "<PARAM id=\"DeHarsh\" value=\"37.5\"/>")),
          { 37.5f, ProcessorWithValues::deBrevyBefore } },
        { "an entry repeating its value attribute",
          makeBlock (document ("BrevimoTesk", "<PARAM id=\"DeHarsh\" value=\"\" value=\"37.5\"/>")),
          before },
        { "binary data with a negative byte count",
          makeBlock (document ("BrevimoTesk", entries ("37.5", "100.0") + "<PARAM id=\"Other\" base64:v=\"-4.AAAA\"/>")),
          before },
        { "binary data stating more bytes than it holds",
          makeBlock (document ("BrevimoTesk", entries ("37.5", "100.0") + "<PARAM id=\"Other\" base64:v=\"2000000000.AAAA\"/>")),
          before },
        { "binary data filled by its characters",
          makeBlock (document ("BrevimoTesk", entries ("37.5", "100.0") + "<PARAM id=\"Other\" base64:v=\"3.AAAA\"/>")),
          loaded,
          { "base64:v=\"3.AAAA\"" } },
        { "value nan reads as the default", makeBlock (document ("BrevimoTesk", entries ("nan", "100.0"))), { 0.0f, 100.0f }, nextSave ("BrevimoTesk", "0.0", "100.0") },
        { "a document type whose entity refers to itself",
          makeBlock ("<!DOCTYPE r [<!ENTITY a \"x&a;\">]><r v=\"&a;\">" + entries ("37.5", "100.0") + "</r>"),
          before },
        { "a processing instruction followed by text inside an element",
          makeBlock (document ("BrevimoTesk", entries ("37.5", "100.0") + "<?x?>text")),
          before },
        { "a hexadecimal character reference cut off by the end of the text", makeBlock ("<r a=\"&#x4"), before },
        { "a reference that begins with '<'",
          makeBlock (document ("BrevimoTesk", entries ("37.5", "100.0") + "&<a>&#x41;")),
          before },
        { "elements nested 100000 deep", makeBlock (nestedTooDeep), before },
        { "elements nested as deep as the parser may take", makeBlock (nestedTo (StateBlockScreening::maximumDepth)), loaded },
        { "elements nested one level deeper than the parser may take", makeBlock (nestedTo (StateBlockScreening::maximumDepth + 1)), before },
        { "100000 siblings after the entries", makeBlock (document ("BrevimoTesk", entries ("37.5", "100.0") + juce::String::repeatedString ("<X/>", 100000))), loaded },
        { "a processing instruction followed by text inside an element, after white space", before37And100 (" <?x?> text<r/>"), before },
        { "a document type declaration after a comment and an instruction", makeBlock ("<!-- c --><?p?><!DOCTYPE r [<!ENTITY a \"x&a;\">]><r v=\"&a;\">" + entries ("37.5", "100.0") + "</r>"), before },
        { "value 1 written as 1, 20000 zeros and the exponent -20000",
          deHarshValue ("1" + juce::String::repeatedString ("0", 20000) + "e-20000"),
          { 1.0f, 25.0f } },
        { "text ending in a cut multi-byte character", makeBlock (cutCharacter, 0, false), before },
        { "an element name with an overlong UTF-8 form", makeBlock (overlongName), before },
    });

    // The test on the bare plug-in component uses these texts too, so both ways in must agree on
    // their values.
    for (const auto& meant : StateBlockText::textsLoadedAsMeant())
        cases.push_back ({ meant.name, makeBlock (meant.text), { meant.deHarsh, meant.deBrevy } });

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Each row gets a session of its own, so no result can lean on what an earlier row left
        // behind.
        ProcessorWithValues session;

        loadState (session.processor, c.block);
        // EXPECT_FLOAT_EQ allows a difference of 4 units in the last place; the comparison with
        // the reopened instance further down is exact.
        EXPECT_FLOAT_EQ (rawValue (session.processor, "DeHarsh"), c.after.first);
        EXPECT_FLOAT_EQ (rawValue (session.processor, "DeBrevy"), c.after.second);

        // The save follows refused blocks as well, since a refusal must also leave a state that
        // can be saved and loaded.
        const auto saved = saveState (session.processor);
        const auto text = textOf (saved);

        for (const auto& fragment : c.nextSaveHolds)
            EXPECT_TRUE (text.contains (fragment)) << fragment << " not in " << text;

        // This matters where a load changes no parameter: 56.781 rounds to the 56.78 already held,
        // and a save that kept the loaded number would fail here.
        expectEntriesHoldCurrentValues (text, session.processor);

        // What is saved now must bring back exactly these values in a fresh instance.
        BrevimoTeskAudioProcessor reopened;
        loadState (reopened, saved);
        // The fresh instance starts with both values at 0, so a save that could not be loaded
        // again shows in each row that ends on other values.
        EXPECT_EQ (rawValue (reopened, "DeHarsh"), rawValue (session.processor, "DeHarsh"));
        EXPECT_EQ (rawValue (reopened, "DeBrevy"), rawValue (session.processor, "DeBrevy"));
    }
}

TEST (StateBlock, NullDataWithSizeIsIgnored)
{
    ProcessorWithValues session;
    // The size is 100 and not 0, so a check of the size alone would not stop this call.
    session.processor.setStateInformation (nullptr, 100);

    EXPECT_FLOAT_EQ (rawValue (session.processor, "DeHarsh"), ProcessorWithValues::deHarshBefore);
    EXPECT_FLOAT_EQ (rawValue (session.processor, "DeBrevy"), ProcessorWithValues::deBrevyBefore);
}
