#include "tests/windows/WindowsBuild.h"

#include <gtest/gtest.h>

namespace
{
// Both modules are built by GCC 12 from the same sources with -ffp-contract=off, but the filter
// design calls the C runtime's maths, mingw-w64's on Windows and glibc's on Linux, whose last bits
// differ. On the demo signal (peak 0.5) the renders then differ by at most one or two float steps:
// 6.0e-8 with both amounts at 50, 1.2e-7 at 100. The bound is eight times the larger, -120 dBFS.
constexpr float renderTolerance = 1.0e-6f;

struct RenderCase
{
    const char* name;
    juce::StringArray options;
};

const RenderCase renderCases[] {
    { "the default signal, both amounts at 50", { "--set", "DeHarsh=50", "--set", "DeBrevy=50" } },
    { "the default signal bypassed", { "--set", "Bypass=on" } },
    { "mono, both amounts at 100", { "--channels", "1", "--set", "DeHarsh=100", "--set", "DeBrevy=100" } },
};

float largestDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    float largest = 0.0f;

    for (int channel = 0; channel < a.getNumChannels(); ++channel)
        for (int i = 0; i < a.getNumSamples(); ++i)
            largest = std::max (largest, std::abs (a.getSample (channel, i) - b.getSample (channel, i)));

    return largest;
}
} // namespace

TEST (WindowsRender, RendersOfTheDefaultSignalMatchTheLinuxBundle)
{
    for (const auto& row : renderCases)
    {
        SCOPED_TRACE (row.name);
        const ScratchFolder scratch;

        juce::StringArray onLinuxCommand { "render", builtBundle().getFullPathName(), "--out", scratch.file ("linux.wav").getFullPathName() };
        juce::StringArray onWindowsCommand { "render", windowsPath (windowsBundle()), "--out", windowsPath (scratch.file ("windows.wav")) };
        onLinuxCommand.addArray (row.options);
        onWindowsCommand.addArray (row.options);

        const auto onLinux = runHost (onLinuxCommand);
        const auto onWindows = runWindowsHost (onWindowsCommand);
        ASSERT_EQ (onLinux.exitCode, 0) << onLinux.errors;
        ASSERT_EQ (onWindows.exitCode, 0) << onWindows.errors;

        double linuxRate = 0.0, windowsRate = 0.0;
        const auto linuxRender = readWav (scratch.file ("linux.wav"), &linuxRate);
        const auto windowsRender = readWav (scratch.file ("windows.wav"), &windowsRate);

        ASSERT_GT (linuxRender.getNumSamples(), 0);
        ASSERT_EQ (windowsRender.getNumChannels(), linuxRender.getNumChannels());
        ASSERT_EQ (windowsRender.getNumSamples(), linuxRender.getNumSamples());
        EXPECT_EQ (windowsRate, linuxRate);

        EXPECT_LE (largestDifference (windowsRender, linuxRender), renderTolerance);
    }
}
