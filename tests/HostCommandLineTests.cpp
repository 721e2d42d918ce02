/*
 * Runs the host with accepted and refused command lines and compares its help text, exit codes and
 * error lines with two tables. One table says which options belong to which command, the other
 * gives each option a value, and crossing them tries every pairing against the same table the help
 * text is held to. A last test pins the wording of counts of one.
 */
#include "tests/HostTestSupport.h"
#include "tests/TestSignals.h"

#include <gtest/gtest.h>

namespace
{
/** Each command with the options it takes; every other option of the host must be refused. */
struct CommandOptions
{
    const char* command;
    juce::StringArray options;
};

// A new option has to go into the row of each command that takes it and into optionValues too, or
// the crossing below never tries it.
const CommandOptions commandOptions[] = {
    { "info", { "--set" } },
    { "factory", {} },
    { "render", { "--in", "--out", "--rate", "--block", "--channels", "--seconds", "--set", "--change" } },
    { "save-state", { "--out", "--set" } },
    { "load-state", { "--in", "--out", "--set" } },
    { "window", { "--out", "--set" } },
};

/** Every option with a value it accepts. */
const std::pair<const char*, const char*> optionValues[] = {
    { "--in", "in.wav" }, { "--out", "out.wav" }, { "--rate", "48000" }, { "--block", "64" }, { "--channels", "2" },
    { "--seconds", "1" }, { "--set", "DeHarsh=1" }, { "--change", "0:DeHarsh=1" },
};

/** The options a command's synopsis in --help names: its first line and the lines that go on
    with further options. */
juce::StringArray optionsInHelp (const juce::StringArray& helpLines, const juce::String& command)
{
    juce::StringArray options;
    int line = 0;

    // If no line matches, line ends at helpLines.size(), the loop below is skipped and the empty
    // list fails the comparison for a command that takes options.
    while (line < helpLines.size() && ! helpLines[line].startsWith ("  " + command + " BUNDLE"))
        ++line;

    // The first line counts whatever it starts with, later ones just while they open with a
    // bracket. Splitting at spaces and brackets turns "[--set X]" into "--set" and "X", and the
    // dashes pick out the former.
    for (auto first = line; line < helpLines.size() && (line == first || helpLines[line].trimStart().startsWithChar ('[')); ++line)
        for (const auto& token : juce::StringArray::fromTokens (helpLines[line], " []", ""))
            if (token.startsWith ("--"))
                options.addIfNotAlreadyThere (token);

    return options;
}

bool describesOption (const juce::StringArray& helpLines, const juce::String& option)
{
    // The trailing space keeps "--in" from matching a longer option that begins the same way.
    return std::any_of (helpLines.begin(), helpLines.end(), [&option] (const auto& line)
                        { return line.startsWith ("  " + option + " "); });
}
} // namespace

TEST (HostCommandLine, HelpShowsEachCommandWithExactlyTheOptionsItTakes)
{
    const auto help = runHost ({ "--help" });
    ASSERT_EQ (help.exitCode, 0);
    const auto lines = help.outputLines();

    for (const auto& row : commandOptions)
    {
        SCOPED_TRACE (row.command);
        auto listed = optionsInHelp (lines, row.command);
        auto expected = row.options;
        // Order does not matter, so both lists are sorted; a missing option and a surplus one each
        // make them differ.
        listed.sort (false);
        expected.sort (false);
        EXPECT_EQ (listed, expected) << help.output;
    }

    for (const auto& optionValue : optionValues)
    {
        const auto* option = optionValue.first;
        SCOPED_TRACE (option);
        EXPECT_TRUE (describesOption (lines, option)) << help.output;
    }
}

TEST (HostCommandLine, OptionThatDoesNotApplyIsRefusedNamingOptionAndCommand)
{
    ScratchFolder scratch;
    // With no bundle there, an accepted option also ends in exit code 1, so the message alone
    // tells refused from accepted.
    const auto missingBundle = scratch.file ("Missing.vst3").getFullPathName();

    for (const auto& row : commandOptions)
    {
        for (const auto& [option, value] : optionValues)
        {
            SCOPED_TRACE (juce::String (row.command) + " " + option);
            const auto run = runHost ({ row.command, missingBundle, option, value });
            const auto refused = run.errors.contains ("does not apply");

            EXPECT_EQ (run.exitCode, 1);
            EXPECT_EQ (refused, ! row.options.contains (option)) << run.errors;

            if (refused)
            {
                EXPECT_EQ (run.errors, "brevimo-host: error: option " + juce::String (option) + " does not apply to " + row.command + "\n");
            }
        }
    }

    // The demo's length means nothing for a file that has its own.
    const auto run = runHost ({ "render", missingBundle, "--in", "in.wav", "--seconds", "2", "--out", "out.wav" });
    EXPECT_EQ (run.exitCode, 1);
    EXPECT_EQ (run.errors, "brevimo-host: error: option --seconds sets the length of the demo and does not apply with --in\n");
}

TEST (HostCommandLine, CountOfOneIsSingular)
{
    ScratchFolder scratch;
    const auto bundle = builtBundle().getFullPathName();
    const auto in = scratch.file ("mono.wav");
    const auto out = scratch.file ("out.wav");
    // One channel of one sample, so that both counts in the message are singular.
    writeWav (in, TestSignals::makeNoise (1, 1, 0.5f, 9), 48000.0);

    const auto rendered = runHost ({ "render", bundle, "--in", in.getFullPathName(), "--out", out.getFullPathName() });
    EXPECT_EQ (rendered.output, "rendered 1 sample, 1 channel at 48000 Hz into " + out.getFullPathName() + "\n") << rendered.errors;

    const auto refused = runHost ({ "render", bundle, "--in", in.getFullPathName(), "--out", out.getFullPathName(), "--channels", "2" });
    // The singular follows the input's count of 1, not the 2 asked for.
    EXPECT_EQ (refused.errors, "brevimo-host: error: the input has 1 channel, not the 2 asked for\n");
}
