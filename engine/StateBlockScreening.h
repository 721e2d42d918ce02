#pragma once

#include <juce_core/juce_core.h>

/** Refuses state blocks that the framework's XML reader cannot take without harm or would misread.
    The framework's own header checks (size, magic, stored length) are left to it; this looks only
    at the text they select, before and after it is parsed. */
namespace StateBlockScreening
{
/** The most elements a restored text may hold. The framework's parser and its trees recurse once
    per nesting level, so a text nested deeper than this could exhaust the stack. */
inline constexpr int maximumElements = 1024;

/** True when the block passes the framework's header checks but its text must not be parsed:
    ill-formed UTF-8 (the parser's character stepping then runs past the end of the text, and the
    framework's strings lose bytes of overlong forms), a
    document type declaration (whose entities the parser expands without bound, recursively), a
    processing instruction after the first element has begun (on which the parser can loop for
    ever), a hexadecimal character reference cut off by the end of the text or a reference that
    begins with '<' (both take the parser past the end of its text), or more than maximumElements
    elements. Also true for a null pointer with a size. */
bool hasUnsafeText (const void* data, int sizeInBytes);

/** True when an element of the parsed text repeats an attribute name, which well-formed XML never
    does (the framework's parser keeps both: its tree then reads the first one, while a save keeps
    only the last, so the state would not come back as it was loaded), or has a "base64:" attribute
    whose stated byte count its data cannot fill (the framework's tree allocates that count before
    it reads the data, however large, and a negative count as an enormous one). */
bool hasUnsafeAttributes (const juce::XmlElement& root);
} // namespace StateBlockScreening
