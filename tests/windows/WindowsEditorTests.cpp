/*
 * Opens the editor in the Linux host and then in the Windows host under wine, with the same
 * parameter values, and compares the two screenshots pixel by pixel. Each run waits for the host
 * to announce its window, finds that window by title, captures it and stops the host. The runs
 * must not overlap, because both windows carry the same title and the search could return the
 * wrong one. An X display is required.
 */
#include "tests/HostSession.h"
#include "tests/windows/WindowsBuild.h"

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

namespace
{
// Applies separately to the host's announcement, the window search and the stop, so one run can
// take longer than this in total.
constexpr int windowTimeoutMs = 60000;
// Gives a window that has just become visible time to draw its content before the capture.
constexpr int settleMs = 1500;

// Both editors draw with JUCE's software renderer; only rounding in the platforms' maths may
// differ, by a level or two here and there.
constexpr int channelTolerance = 8;
// Of the 662 * 274 = 181388 pixels, at most 1813 may differ by more than the tolerance.
constexpr double mostlyEqualFraction = 0.99;

/** The X window of a top-level window with this title, once the window system shows it. */
juce::String findWindowNamed (const juce::String& title)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) windowTimeoutMs;

    while (juce::Time::getMillisecondCounter() < deadline)
    {
        // xdotool treats the name as a regular expression; the anchors keep out windows whose
        // titles merely contain this one.
        const auto run = runProgram ("xdotool", { "search", "--onlyvisible", "--name", "^" + title + "$" });
        const auto ids = juce::StringArray::fromLines (run.output.trim());

        if (run.exitCode == 0 && ids[0].isNotEmpty())
            return ids[0];

        juce::Thread::sleep (200);
    }

    // An empty string means that the time ran out.
    return {};
}

// Walks the size of a and reads b at the same positions, so both images must have equal, non-zero
// sizes. Alpha is not compared.
double fractionAlike (const juce::Image& a, const juce::Image& b)
{
    int alike = 0;

    for (int y = 0; y < a.getHeight(); ++y)
    {
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y);
            const auto q = b.getPixelAt (x, y);

            if (std::abs (p.getRed() - q.getRed()) <= channelTolerance
                && std::abs (p.getGreen() - q.getGreen()) <= channelTolerance
                && std::abs (p.getBlue() - q.getBlue()) <= channelTolerance)
                ++alike;
        }
    }

    return alike / (double) (a.getWidth() * a.getHeight());
}

juce::Image openEditorAndTakeScreenshot (bool onWindows)
{
    const juce::StringArray setAmounts { "--set", "DeHarsh=37.5", "--set", "DeBrevy=80" };
    auto arguments = juce::StringArray { "window", onWindows ? windowsPath (windowsBundle()) : builtBundle().getFullPathName() };
    arguments.addArray (setAmounts);

    // Unlike runWindowsHost, this sets no time limit on the process, as the session stays open
    // until stop is called below.
    auto wineCommand = juce::StringArray { "WINEPREFIX=" BREVIMO_WINE_PREFIX, "WINEDEBUG=-all", "wine", windowsHost().getFullPathName() };
    wineCommand.addArray (arguments);

    auto host = onWindows ? std::make_unique<HostSession> ("env", wineCommand) : std::make_unique<HostSession> (arguments);

    if (host->waitForLine ("window ", windowTimeoutMs).isEmpty())
    {
        ADD_FAILURE() << "no window: " << host->errors();
        // The invalid image makes the test's isValid assertion end the comparison.
        return {};
    }

    const auto xWindow = findWindowNamed ("Brevimo Tesk");
    EXPECT_TRUE (xWindow.isNotEmpty());
    juce::Thread::sleep (settleMs);

    auto screenshot = screenshotOfWindow (xWindow, onWindows ? "windows-editor" : "linux-editor-for-windows-comparison");

    // wine ends its process on SIGTERM without the host's own clean exit, so only Linux's code counts.
    const auto exitCode = host->stop (windowTimeoutMs);

    if (! onWindows)
    {
        EXPECT_EQ (exitCode, 0) << host->errors();
    }

    return screenshot;
}
} // namespace

TEST (WindowsEditor, OpensUnderWineAndShowsTheSameWindowAsOnLinux)
{
    ASSERT_TRUE (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isNotEmpty()) << "needs an X server";

    const auto onLinux = openEditorAndTakeScreenshot (false);
    const auto onWindows = openEditorAndTakeScreenshot (true);

    ASSERT_TRUE (onLinux.isValid());
    ASSERT_TRUE (onWindows.isValid());
    // The sizes are asserted before the pixels are compared, since fractionAlike relies on them
    // being equal.
    ASSERT_EQ (onWindows.getWidth(), 662);
    ASSERT_EQ (onWindows.getHeight(), 274);
    ASSERT_EQ (onLinux.getBounds(), onWindows.getBounds());

    EXPECT_GE (fractionAlike (onLinux, onWindows), mostlyEqualFraction);
}
