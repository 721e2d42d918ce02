/*
 * Runs the shell script that derives deb-src entries and compares its whole output with the
 * expected text. Each case writes its apt source files through a scratch folder, passes the
 * release name and the files' paths as arguments, and reads back what the script printed. The
 * cases cover both of apt's forms and the choice of which entries call for a source entry.
 */
#include "tests/HostTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Both pointers refer to string literals, so nothing is owned. In the cases below, .list files
// hold the one-line form and .sources files the deb822 form.
struct SourcesFile
{
    const char* name;
    const char* text;
};

struct SourcesCase
{
    const char* description;
    std::vector<SourcesFile> files;
    // Written in deb822 form whichever form came in: the option arch=amd64,i386 becomes
    // "Architectures: amd64 i386", with a space for the comma.
    const char* expectedEntries;
};

// The macro has to expand to a string literal, which the compiler joins with the path after it.
const juce::File entriesScript { BREVIMO_REPOSITORY_DIR "/build/windows/deb-src-entries.sh" };
} // namespace

// The Windows dependencies are built from Debian's source packages; their deb-src entries must name
// the archive the machine already uses, as given in either of apt's forms, not a fixed address. apt
// reads no sources at all when a deb-src entry's options differ from its deb entry's, and warns of a
// suite that has a deb-src entry twice.
TEST (DebSourceEntries, SourcePackagesComeFromTheMirrorOfTheMachinesOwnEntries)
{
    // In the first case bookworm is left out because it has a deb-src line already, even though
    // that line lacks the deb line's closing slash and names fewer components; bookworm-updates,
    // listed in both files, comes out once. In the third, a deb-src stanza removes
    // bookworm-updates, while the one for bookworm-backports is disabled and does not count, which
    // leaves "bookworm bookworm-backports". A disabled deb stanza, or one whose types already
    // include deb-src, yields nothing. The vendors' suites, stable and nodistro, are passed over.
    const SourcesCase cases[] = {
        { "one-line form: options, trailing comments, repeats, deb-src lines and other vendors",
          { { "sources.list",
              "# deb cdrom:[Debian GNU/Linux 12 _Bookworm_ - Official amd64 DVD Binary-1]/ bookworm main\n"
              "deb http://ftp.mirror.example/debian/ bookworm main non-free-firmware\n"
              "deb-src http://ftp.mirror.example/debian bookworm main\n"
              "deb http://ftp.mirror.example/debian/ bookworm-updates main non-free-firmware\n"
              "  deb [arch=amd64,i386 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://security.mirror.example/debian-security bookworm-security main # security\n"
              "deb https://apt.vendor.example/repo stable main\n" },
            { "mirror.list", "deb http://ftp.mirror.example/debian/ bookworm-updates main non-free-firmware\n" } },
          "Types: deb-src\n"
          "URIs: http://ftp.mirror.example/debian/\n"
          "Suites: bookworm-updates\n"
          "Components: main non-free-firmware\n"
          "\n"
          "Types: deb-src\n"
          "URIs: http://security.mirror.example/debian-security\n"
          "Suites: bookworm-security\n"
          "Components: main\n"
          "Architectures: amd64 i386\n"
          "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg\n" },

        { "one-line form: options that all entries of an archive must agree on",
          { { "snapshot.list",
              "deb [ trusted=yes check-valid-until=no ] http://snapshot.mirror.example/archive/debian/20240101T000000Z bookworm main\n" } },
          "Types: deb-src\n"
          "URIs: http://snapshot.mirror.example/archive/debian/20240101T000000Z\n"
          "Suites: bookworm\n"
          "Components: main\n"
          "Trusted: yes\n"
          "Check-Valid-Until: no\n" },

        { "deb822 form: comments in a stanza, disabled stanzas, deb-src stanzas, other vendors",
          { { "debian.sources",
              "Types: deb\n"
              "# a snapshot of the archive\n"
              "URIs: http://deb.mirror.example/debian\n"
              "Suites: bookworm bookworm-updates bookworm-backports\n"
              "Components: main\n"
              "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg\n"
              "\n"
              "Types: deb-src\n"
              "URIs: http://deb.mirror.example/debian/\n"
              "Suites: bookworm-updates\n"
              "Components: main\n"
              "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg\n"
              "\n"
              "Types: deb-src\n"
              "URIs: http://deb.mirror.example/debian\n"
              "Suites: bookworm-backports\n"
              "Components: main\n"
              "Enabled: no\n"
              "\n"
              "Types: deb deb-src\n"
              "URIs: http://old.mirror.example/debian\n"
              "Suites: bookworm\n"
              "Components: main contrib\n"
              "Enabled: no\n"
              "\n"
              "Types: deb deb-src\n"
              "URIs: http://both.mirror.example/debian\n"
              "Suites: bookworm\n"
              "Components: main\n"
              "\n"
              "Types: deb\n"
              "URIs: https://deb.vendor.example/node\n"
              "Suites: nodistro\n"
              "Components: main\n" } },
          "Types: deb-src\n"
          "URIs: http://deb.mirror.example/debian\n"
          "Suites: bookworm bookworm-backports\n"
          "Components: main\n"
          "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg\n" },

        { "deb822 form: an inline key and the other fields are copied whole",
          { { "security.sources",
              "Types: deb\n"
              "URIs: http://security.mirror.example/debian-security\n"
              "Architectures: amd64\n"
              "Suites: bookworm-security\n"
              "Components: main\n"
              "Signed-By:\n"
              " -----BEGIN PGP PUBLIC KEY BLOCK-----\n"
              " .\n"
              " -----END PGP PUBLIC KEY BLOCK-----\n"
              "Check-Valid-Until: no\n" } },
          "Types: deb-src\n"
          "URIs: http://security.mirror.example/debian-security\n"
          "Architectures: amd64\n"
          "Suites: bookworm-security\n"
          "Components: main\n"
          "Signed-By:\n"
          " -----BEGIN PGP PUBLIC KEY BLOCK-----\n"
          " .\n"
          " -----END PGP PUBLIC KEY BLOCK-----\n"
          "Check-Valid-Until: no\n" },

        { "another release's and other vendors' archives only",
          { { "sources.list", "deb http://ftp.mirror.example/debian trixie main\n" },
            { "vendor.sources", "Types: deb\nURIs: https://deb.vendor.example/repo\nSuites: stable\nComponents: main\n" } },
          "" },
    };

    for (const auto& sourcesCase : cases)
    {
        SCOPED_TRACE (sourcesCase.description);
        // Declared inside the loop so that each case has its own, which lives until the script has
        // ended and its output is compared.
        ScratchFolder scratch;
        // The release comes first and decides which suites count: with bookworm, the trixie entry
        // in the last case gives nothing.
        juce::StringArray arguments { "bookworm" };

        for (const auto& file : sourcesCase.files)
        {
            // Written without a byte order mark and with bare newlines, so that the script reads
            // the text as the case spells it.
            ASSERT_TRUE (scratch.file (file.name).replaceWithText (file.text, false, false, "\n"));
            arguments.add (scratch.file (file.name).getFullPathName());
        }

        const auto run = runProgram (entriesScript.getFullPathName(), arguments);
        // Checked before the output, because a script that failed without printing would otherwise
        // match the last case's empty text. A failure here ends the test, and the remaining cases
        // do not run.
        ASSERT_EQ (run.exitCode, 0) << run.errors;
        // The order of the fields and the blank line between stanzas count too, since the text is
        // compared whole.
        EXPECT_EQ (run.output, juce::String (sourcesCase.expectedEntries));
    }
}
