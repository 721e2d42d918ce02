#include "tests/HostTestSupport.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
constexpr int firstSpareDisplay = 900;
constexpr int lastSpareDisplay = 999;
constexpr int firstX11Port = 6000;

/** A TCP port where an X server would listen, taken but never answered: the kernel accepts the
    connection, and nothing ever replies to the client's greeting. */
struct SilentDisplay
{
    SilentDisplay()
    {
        for (int display = firstSpareDisplay; display <= lastSpareDisplay && number < 0; ++display)
        {
            socketHandle = socket (AF_INET, SOCK_STREAM, 0);
            sockaddr_in address {};
            address.sin_family = AF_INET;
            address.sin_port = htons ((uint16_t) (firstX11Port + display));
            address.sin_addr.s_addr = htonl (INADDR_LOOPBACK);

            if (bind (socketHandle, reinterpret_cast<sockaddr*> (&address), sizeof (address)) == 0 && listen (socketHandle, 4) == 0)
                number = display;
            else
                close (socketHandle);
        }
    }

    ~SilentDisplay()
    {
        if (number >= 0)
            close (socketHandle);
    }

    juce::String name() const { return "127.0.0.1:" + juce::String (number); }

    int socketHandle = -1;
    int number = -1;
};

/** A display number with no X server's socket, on a machine that may run others. Xlib tries the
    display's TCP port too, so the silent one's is not it. */
juce::String displayNobodyServes (const SilentDisplay& silent)
{
    for (int display = firstSpareDisplay; display <= lastSpareDisplay; ++display)
        if (display != silent.number && ! juce::File ("/tmp/.X11-unix/X" + juce::String (display)).exists())
            return ":" + juce::String (display);

    return {};
}
} // namespace

TEST (HostWindow, MissingOrSilentDisplayGivesOneErrorLineInsteadOfACrash)
{
    const SilentDisplay silent;
    ASSERT_GE (silent.number, 0);
    const auto unserved = displayNobodyServes (silent);
    ASSERT_TRUE (unserved.isNotEmpty());

    struct Row
    {
        const char* name;
        juce::StringArray environment;
        juce::String error;
    };

    const Row rows[] = {
        { "no DISPLAY", { "-u", "DISPLAY" }, "window needs an X display, and DISPLAY is not set" },
        { "a display no server serves", { "DISPLAY=" + unserved }, "cannot open the X display " + unserved },
        { "a display that never answers", { "DISPLAY=" + silent.name() }, "the X display " + silent.name() + " did not answer within 5 seconds" },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        auto arguments = row.environment;
        arguments.addArray ({ BREVIMO_HOST_PATH, "window", builtBundle().getFullPathName() });
        const auto run = runProgram ("env", arguments);

        EXPECT_EQ (run.exitCode, 1);
        EXPECT_EQ (run.output, juce::String());
        EXPECT_EQ (run.errors, "brevimo-host: error: " + row.error + "\n");
    }
}
