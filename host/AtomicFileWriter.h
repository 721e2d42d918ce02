#pragma once

#include <juce_core/juce_core.h>

/** Writes one file so that it appears whole or not at all, for every file the host writes: the
    bytes go to a temporary file beside the target, and only once every write, the sync and the
    close have succeeded does it take the target's place. On any failure the temporary file goes
    and the old target stays as it was. A symbolic link stays a link: the file it points at is the
    one replaced. A FIFO or a device is never replaced but written through. */
class AtomicFileWriter
{
public:
    /** Opens the temporary file, or the FIFO or device itself; throws HostError when it cannot.
        With mustSeek, a target that cannot seek (a FIFO) is refused before anything is written. */
    AtomicFileWriter (const juce::File& target, bool mustSeek);

    /** Removes the temporary file unless commit() put it in place. */
    ~AtomicFileWriter();

    /** Each returns false once anything has failed; the first failure is kept for commit(). */
    bool write (const void* data, size_t numBytes);
    bool setPosition (juce::int64 newPosition);
    juce::int64 getPosition() const;

    /** Writes what is left, syncs and closes the file and puts it in place of the target; throws
        HostError naming the target and the first failure. */
    void commit();

    /** A stream over this writer, for JUCE's audio format writers; it must go before the writer. */
    std::unique_ptr<juce::OutputStream> createStream();

private:
    bool flushBuffer();
    bool writeAll (const char* data, size_t numBytes);
    void fail (const juce::String& what);
    void closeFile();

    juce::File target;
    juce::String path;
    juce::File temporary;
    bool writesThrough = false;
    int descriptor = -1;
    juce::int64 filePosition = 0;
    juce::MemoryBlock buffer;
    size_t bytesInBuffer = 0;
    juce::String failure;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AtomicFileWriter)
};

/** Writes the whole file at once through an AtomicFileWriter. */
void writeFileAtomically (const juce::File& file, const juce::MemoryBlock& data);
