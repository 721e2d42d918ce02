/*
 * Collects bytes in a 64 KiB buffer and pushes them through one descriptor to a temporary file,
 * which commit() syncs, closes and renames over the target. Small wrappers give the platforms one
 * set of calls with the same results, so the class itself needs few platform branches. The first
 * failure sticks: later writes and seeks return false without touching the descriptor, and
 * commit() turns it into a HostError. Destruction without a successful commit() closes and deletes
 * the temporary file.
 */
#include "host/AtomicFileWriter.h"
#include "host/HostCommandLine.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

#if JUCE_WINDOWS
 #include <io.h>
#else
 #include <unistd.h>
#endif

namespace
{
constexpr size_t bufferSize = 1 << 16;
constexpr int maxNameAttempts = 100;

// Reads errno, so it has to run before another call can overwrite the value.
juce::String lastError()
{
    return std::strerror (errno);
}

// The C runtime's calls under their POSIX names and with POSIX results, on Windows too.
#if JUCE_WINDOWS
int openNewFile (const juce::File& file)
{
    // Exclusive creation fails on an existing name instead of opening it. Without binary mode the
    // runtime would write each byte 0x0A as 0x0D 0x0A.
    return _wopen (file.getFullPathName().toWideCharPointer(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
}

long long writeSome (int descriptor, const char* data, size_t numBytes)
{
    // _write takes an unsigned int count and returns an int, so one call is capped at 1 GiB;
    // writeAll() loops for the rest.
    return _write (descriptor, data, (unsigned int) std::min (numBytes, (size_t) 1 << 30));
}

bool seekTo (int descriptor, juce::int64 position)
{
    return _lseeki64 (descriptor, position, SEEK_SET) == position;
}

bool syncDescriptor (int descriptor)
{
    return _commit (descriptor) == 0;
}

bool closeDescriptor (int descriptor)
{
    return _close (descriptor) == 0;
}

/** Puts the replacement in the target's place; returns why it could not, or nothing. */
juce::String replaceFile (const juce::File& replacement, const juce::File& target)
{
    return replacement.replaceFileIn (target) ? juce::String() : juce::String ("the temporary file could not take its place");
}
#else
constexpr int maxLinksToFollow = 40;

int openNewFile (const juce::File& file)
{
    return open (file.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}

long long writeSome (int descriptor, const char* data, size_t numBytes)
{
    return ::write (descriptor, data, numBytes);
}

bool seekTo (int descriptor, juce::int64 position)
{
    return lseek (descriptor, (off_t) position, SEEK_SET) == position;
}

bool syncDescriptor (int descriptor)
{
    return fsync (descriptor) == 0;
}

bool closeDescriptor (int descriptor)
{
    return close (descriptor) == 0;
}

/** Puts the replacement in the target's place; returns why it could not, or nothing. */
juce::String replaceFile (const juce::File& replacement, const juce::File& target)
{
    if (rename (replacement.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) == 0)
        return {};

    return lastError();
}

/** The file a chain of symbolic links ends at, whether or not it exists yet. */
juce::File followLinks (const juce::File& file)
{
    auto end = file;

    // The limit ends a cycle, such as two links that point at each other.
    for (int i = 0; i < maxLinksToFollow && end.isSymbolicLink(); ++i)
        end = end.getLinkedTarget();

    return end;
}
#endif

/** Forwards everything to the writer, which keeps the first failure. */
class WriterStream : public juce::OutputStream
{
public:
    explicit WriterStream (AtomicFileWriter& writerToUse) : writer (writerToUse) {}

    // Leaves the bytes in the writer's buffer; they go out when it fills, on a seek or in
    // commit().
    void flush() override {}
    bool setPosition (juce::int64 newPosition) override { return writer.setPosition (newPosition); }
    juce::int64 getPosition() override { return writer.getPosition(); }
    bool write (const void* data, size_t numBytes) override { return writer.write (data, numBytes); }

private:
    AtomicFileWriter& writer;
};
} // namespace

AtomicFileWriter::AtomicFileWriter (const juce::File& file, bool mustSeek)
    : target (file),
      path (file.getFullPathName()),
      buffer (bufferSize)
{
   #if ! JUCE_WINDOWS
    struct stat existing;

    // stat() looks through links, so a link to a device counts as the device. A regular or absent
    // target goes on to the temporary file below.
    if (stat (path.toRawUTF8(), &existing) == 0 && ! S_ISREG (existing.st_mode))
    {
        if (S_ISDIR (existing.st_mode))
            throw HostError ("cannot write " + path + ": it is a folder");

        // Checked before opening, because opening a FIFO for writing blocks until it has a reader.
        if (mustSeek && S_ISFIFO (existing.st_mode))
            throw HostError ("cannot write " + path + ": a WAV file needs a file it can seek in, not a FIFO");

        writesThrough = true;
        descriptor = open (path.toRawUTF8(), O_WRONLY | O_CLOEXEC);

        if (descriptor < 0)
            throw HostError ("cannot write " + path + ": " + lastError());

        if (mustSeek && lseek (descriptor, 0, SEEK_CUR) < 0)
        {
            // The destructor does not run for a constructor that throws, so the descriptor is
            // closed here.
            closeFile();
            throw HostError ("cannot write " + path + ": a WAV file needs a file it can seek in");
        }

        return;
    }

    // Renaming onto a link would replace the link itself. Resolving it first also puts the
    // temporary file in the real target's folder, as rename() cannot cross file systems.
    target = followLinks (target);
   #endif

    juce::Random random;

    for (int attempt = 0; attempt < maxNameAttempts && descriptor < 0; ++attempt)
    {
        temporary = target.getSiblingFile (target.getFileName() + ".partial-" + juce::String::toHexString (random.nextInt()));
        descriptor = openNewFile (temporary);

        // Only a name already taken is worth another random one; other errors would recur, and
        // errno stays set for the message.
        if (descriptor < 0 && errno != EEXIST)
            break;
    }

    if (descriptor < 0)
        throw HostError ("cannot write " + path + ": " + lastError());

   #if ! JUCE_WINDOWS
    // The replacement keeps the permissions of the file it replaces, where it may set them.
    if (stat (target.getFullPathName().toRawUTF8(), &existing) == 0)
        fchmod (descriptor, existing.st_mode & 07777);
   #else
    juce::ignoreUnused (mustSeek);
   #endif
}

AtomicFileWriter::~AtomicFileWriter()
{
    // Closed first, since Windows does not delete a file the runtime holds open.
    closeFile();

    if (temporary != juce::File())
        temporary.deleteFile();
}

bool AtomicFileWriter::write (const void* data, size_t numBytes)
{
    if (failure.isNotEmpty())
        return false;

    // With 60000 bytes held, 10000 more would exceed 65536, so the 60000 go out first and the
    // order is kept.
    if (bytesInBuffer + numBytes > buffer.getSize() && ! flushBuffer())
        return false;

    // The buffer is empty by now: had it held anything, a block this large would have forced the
    // flush above.
    if (numBytes >= buffer.getSize())
        return writeAll (static_cast<const char*> (data), numBytes);

    buffer.copyFrom (data, (int) bytesInBuffer, numBytes);
    bytesInBuffer += numBytes;
    return true;
}

bool AtomicFileWriter::setPosition (juce::int64 newPosition)
{
    // Buffered bytes belong at the old position, so they must leave before the descriptor moves.
    if (! flushBuffer())
        return false;

    if (! seekTo (descriptor, newPosition))
    {
        fail ("cannot seek");
        return false;
    }

    filePosition = newPosition;
    return true;
}

juce::int64 AtomicFileWriter::getPosition() const
{
    return filePosition + (juce::int64) bytesInBuffer;
}

void AtomicFileWriter::commit()
{
    // The result can be ignored, as a failure is recorded and checked below.
    flushBuffer();

    // A FIFO or a device has nothing to sync; a file on disk may report only now that it is full.
    if (failure.isEmpty() && ! writesThrough && ! syncDescriptor (descriptor))
        fail (lastError());

    // Closes even after a failure, and clears the descriptor so that the destructor cannot close
    // it twice.
    if (! closeDescriptor (std::exchange (descriptor, -1)))
        fail (lastError());

    if (failure.isEmpty() && ! writesThrough)
    {
        const auto reason = replaceFile (temporary, target);

        if (reason.isNotEmpty())
            fail (reason);
        else
            temporary = juce::File();
    }

    if (failure.isNotEmpty())
        throw HostError ("cannot write " + path + ": " + failure);
}

std::unique_ptr<juce::OutputStream> AtomicFileWriter::createStream()
{
    return std::make_unique<WriterStream> (*this);
}

bool AtomicFileWriter::flushBuffer()
{
    const auto numBytes = std::exchange (bytesInBuffer, (size_t) 0);
    return writeAll (static_cast<const char*> (buffer.getData()), numBytes);
}

bool AtomicFileWriter::writeAll (const char* data, size_t numBytes)
{
    if (failure.isNotEmpty())
        return false;

    // A call may take only part: if 65536 of 100000 bytes go, the next round offers the remaining
    // 34464.
    for (size_t written = 0; written < numBytes;)
    {
        const auto count = writeSome (descriptor, data + written, numBytes - written);

        if (count < 0 && errno == EINTR)
            continue;

        // Zero counts as failure too, or the loop would never end.
        if (count <= 0)
        {
            fail (count < 0 ? lastError() : juce::String ("nothing could be written"));
            return false;
        }

        written += (size_t) count;
        filePosition += count;
    }

    return true;
}

void AtomicFileWriter::fail (const juce::String& what)
{
    if (failure.isEmpty())
        failure = what;
}

void AtomicFileWriter::closeFile()
{
    if (descriptor >= 0)
        closeDescriptor (std::exchange (descriptor, -1));
}

void writeFileAtomically (const juce::File& file, const juce::MemoryBlock& data)
{
    AtomicFileWriter writer (file, false);
    // The result is not needed: commit() throws for a failed write.
    writer.write (data.getData(), data.getSize());
    writer.commit();
}
