#pragma once

#include <juce_core/juce_core.h>

/** Refuses state blocks that the framework's XML reader cannot take without harm or would misread.
    The framework's own header checks (size, magic, stored length) are left to it; this looks only
    at the text they select, before and after it is parsed. */
namespace StateBlockScreening
{
/** The deepest nesting of elements a restored text may have. The framework's parser recurses once
    per level, as do the trees made from its result and the next save; the parse, the deepest of
    them, takes about 320 bytes of stack per level in the Release build, so a text at this depth
    needs some 80 KB: a sixth of a 512 KB thread stack, the rest left to the host's own calls. */
inline constexpr int maximumDepth = 256;

/** True when the block passes the framework's header checks but its text must not be parsed:
    ill-formed UTF-8 (the parser's character stepping then runs past the end of the text, and the
    framework's strings lose bytes of overlong forms), or a text that the parser, followed step by
    step (see XmlParserWalk), would come to harm on or nest deeper than maximumDepth, or would
    reject anyway. Also true for a null pointer with a size. */
bool hasUnsafeText (const void* data, int sizeInBytes);

/** True when an element of the parsed text repeats an attribute name, which well-formed XML never
    does (the framework's parser keeps both: its tree then reads the first one, while a save keeps
    only the last, so the state would not come back as it was loaded), or has a "base64:" attribute
    whose stated byte count its data cannot fill (the framework's tree allocates that count before
    it reads the data, however large, and a negative count as an enormous one). */
bool hasUnsafeAttributes (const juce::XmlElement& root);
} // namespace StateBlockScreening
