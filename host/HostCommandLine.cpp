/*
 * Turns the argument list into a HostCommand, or throws HostError at the first thing it cannot
 * accept. One table of commands serves two ends: hostUsage prints it, and the parser reads from
 * each synopsis which options a command takes, so help and parsing stay in step. The parser walks
 * the options from left to right with a single index, which takeValue moves on to each value.
 * Checks that depend on several options together come after that loop, so they hold whatever order
 * the options were typed in.
 */
#include "host/HostCommandLine.h"

#include <iostream>

namespace
{
/** A command as --help shows it; the options its synopsis names are the ones it takes. */
struct CommandEntry
{
    const char* verb;
    // Also read by takesOption, so each option must stand here as a token of its own, spelt
    // exactly as it is typed.
    const char* synopsis;
    const char* description;
};

// An option needs both a mention in a synopsis here and a branch in parseHostCommandLine. With a
// branch but no mention, every command would accept it; with a mention but no branch, it would be
// reported as unknown.
const CommandEntry commands[] {
    { "info", "info BUNDLE [--set NAME=VALUE]...",
      "print the plug-in's identity, buses, accepted layouts and parameters" },
    { "factory", "factory BUNDLE",
      "print the module's factory and class entries as the SDK reports them" },
    { "render", "render BUNDLE --out WAV [--in WAV] [--rate HZ] [--block N] [--channels 1|2] [--seconds S]\n"
                "       [--set NAME=VALUE]... [--change SAMPLE:NAME=VALUE]...",
      "process --in WAV (or a built-in voice-like demo) into --out WAV (32-bit float), block by\n"
      "block, so that a long file takes no more memory than a short one" },
    { "save-state", "save-state BUNDLE --out FILE [--set NAME=VALUE]...",
      "write the component's state chunk to --out FILE" },
    { "load-state", "load-state BUNDLE --in FILE [--out FILE] [--set NAME=VALUE]...",
      "load the chunk in --in FILE into a fresh instance, print its parameters,\n"
      "and write its state again to --out FILE when given" },
    { "window", "window BUNDLE [--out FILE] [--set NAME=VALUE]...",
      "open the plug-in's editor in a window, print \"window ID\" once it shows, then\n"
      "\"begin NAME\", \"value NAME NORMALISED TEXT\" and \"end NAME\" for each\n"
      "parameter event; on close (or SIGTERM) write the state to --out FILE if given" },
};

// The match is exact, including case. The result points into the static table, so it stays valid
// and must not be deleted.
const CommandEntry* findCommand (const juce::String& verb)
{
    for (const auto& command : commands)
        if (verb == command.verb)
            return &command;

    return nullptr;
}

bool takesOption (const CommandEntry& command, const juce::String& option)
{
    // Spaces, square brackets and newlines all separate tokens, so "[--in WAV]" yields "--in" and
    // "WAV". Whole tokens are compared, so a shortened option does not match.
    return juce::StringArray::fromTokens (command.synopsis, " []\n", "").contains (option);
}

juce::String indented (const juce::String& text, const juce::String& indent)
{
    // The final newline is added after the replacement, so no stray indent follows it: "a\nb" with
    // an indent of two spaces becomes "  a\n  b\n".
    return indent + text.replace ("\n", "\n" + indent) + "\n";
}

// Leaves the index on the value, so that the caller's loop increment lands on the next option. The
// value is taken whatever it looks like: in "--out --rate", "--rate" is the file name.
juce::String takeValue (const juce::StringArray& arguments, int& index)
{
    const auto option = arguments[index];

    if (index + 1 >= arguments.size())
        throw HostError ("option " + option + " needs a value");

    return arguments[++index];
}

double parseNumber (const juce::String& option, const juce::String& text)
{
    const auto trimmed = text.trim();

    // getDoubleValue gives 0 for text that holds no number, so words are refused first. The range
    // is left to the caller.
    if (trimmed.isEmpty() || ! trimmed.containsOnly ("0123456789.-+eE"))
        throw HostError ("option " + option + " expects a number, not \"" + text + "\"");

    return trimmed.getDoubleValue();
}

// Both bounds are included. A sign is not a digit, so "-1" is refused as not being a whole number
// rather than as out of range.
int parseWholeNumber (const juce::String& option, const juce::String& text, int lowest, int highest)
{
    const auto trimmed = text.trim();

    if (trimmed.isEmpty() || ! trimmed.containsOnly ("0123456789"))
        throw HostError ("option " + option + " expects a whole number, not \"" + text + "\"");

    // Read as 64 bits so that a value too large for an int, such as 3000000000, still meets the
    // range check before the cast narrows it.
    const auto value = trimmed.getLargeIntValue();

    if (value < lowest || value > highest)
        throw HostError ("option " + option + " must lie within " + juce::String (lowest) + " to " + juce::String (highest));

    return (int) value;
}

ParameterAssignment parseAssignment (const juce::String& option, const juce::String& text, juce::int64 position)
{
    if (! text.contains ("="))
        throw HostError ("option " + option + " expects NAME=VALUE, not \"" + text + "\"");

    // Splits at the first equals sign only, so "A=b=c" gives the name "A" and the value "b=c".
    // Whether the plug-in has such a parameter is not known at this point.
    return { position, text.upToFirstOccurrenceOf ("=", false, false).trim(), text.fromFirstOccurrenceOf ("=", false, false).trim() };
}

// Splits at the first colon and leaves the rest to parseAssignment: "48000:Mix=50" becomes
// position 48000, name "Mix" and value "50".
ParameterAssignment parseChange (const juce::String& option, const juce::String& text)
{
    const auto positionText = text.upToFirstOccurrenceOf (":", false, false).trim();

    // Without a colon, upToFirstOccurrenceOf returns the whole text, so plain "480" would pass as
    // a position if the colon were not tested for separately.
    if (! text.contains (":") || positionText.isEmpty() || ! positionText.containsOnly ("0123456789"))
        throw HostError ("option " + option + " expects SAMPLE:NAME=VALUE, not \"" + text + "\"");

    return parseAssignment (option, text.fromFirstOccurrenceOf (":", false, false), positionText.getLargeIntValue());
}
} // namespace

HostCommand parseHostCommandLine (const juce::StringArray& arguments)
{
    if (arguments.size() < 2)
        throw HostError ("expected a command and a bundle; run with --help for usage");

    HostCommand command;
    command.verb = arguments[0];
    const auto* entry = findCommand (command.verb);

    if (entry == nullptr)
        throw HostError ("unknown command \"" + command.verb + "\"");

    // getChildFile resolves a relative path against the working directory and takes an absolute
    // one as it is.
    command.bundle = juce::File::getCurrentWorkingDirectory().getChildFile (arguments[1]);

    for (int i = 2; i < arguments.size(); ++i)
    {
        const auto& option = arguments[i];

        // Separates an option that belongs to another command from one that no command has: "info
        // BUNDLE --rate" is told that it does not apply, while a misspelt option falls through to
        // the last branch.
        if (! takesOption (*entry, option) && std::any_of (std::begin (commands), std::end (commands), [&option] (const auto& other)
                                                           { return takesOption (other, option); }))
            throw HostError ("option " + option + " does not apply to " + command.verb);

        if (option == "--in")
            command.inputFile = juce::File::getCurrentWorkingDirectory().getChildFile (takeValue (arguments, i));
        else if (option == "--out")
            command.outputFile = juce::File::getCurrentWorkingDirectory().getChildFile (takeValue (arguments, i));
        else if (option == "--rate")
        {
            command.sampleRate = parseWholeNumber (option, takeValue (arguments, i), lowestSampleRate, highestSampleRate);
            // Kept apart from the value, because a typed 48000 would otherwise look the same as
            // the default.
            command.sampleRateGiven = true;
        }
        else if (option == "--block")
            command.blockSize = parseWholeNumber (option, takeValue (arguments, i), 1, 1 << 20);
        else if (option == "--channels")
        {
            command.numChannels = parseWholeNumber (option, takeValue (arguments, i), 1, 2);
            command.numChannelsGiven = true;
        }
        else if (option == "--seconds")
        {
            command.seconds = parseNumber (option, takeValue (arguments, i));
            command.secondsGiven = true;

            // Negating the accepted range also refuses a NaN, for which both comparisons are
            // false.
            if (! (command.seconds > 0.0 && command.seconds <= 600.0))
                throw HostError ("option --seconds must lie above 0 and at most 600");
        }
        else if (option == "--set")
            command.assignments.add (parseAssignment (option, takeValue (arguments, i), 0));
        else if (option == "--change")
            command.assignments.add (parseChange (option, takeValue (arguments, i)));
        else
            throw HostError ("unknown option \"" + option + "\"");
    }

    const bool needsOutput = command.verb == "render" || command.verb == "save-state";

    // A default-constructed File stands for an option that was not given.
    if (needsOutput && command.outputFile == juce::File())
        throw HostError (command.verb + " needs --out FILE");

    if (command.verb == "load-state" && command.inputFile == juce::File())
        throw HostError ("load-state needs --in FILE");

    // The flag is tested rather than the value, as seconds holds its default of 3 even when the
    // option is absent.
    if (command.secondsGiven && command.inputFile != juce::File())
        throw HostError ("option --seconds sets the length of the demo and does not apply with --in");

    return command;
}

juce::String countOf (juce::int64 count, const juce::String& noun)
{
    // Zero takes the plural, as in "0 samples".
    return juce::String (count) + " " + noun + (count == 1 ? "" : "s");
}

juce::String hostUsage()
{
    juce::String usage = "usage: brevimo-host COMMAND BUNDLE [options]\n"
                         "\n"
                         "commands, each with the options it takes:\n";

    for (const auto& command : commands)
        usage << indented (command.synopsis, "  ") << indented (command.description, "      ");

    // The rate limits come from the constants that the parser checks against; the other defaults
    // and limits are typed out here and must be kept in step by hand.
    return usage + "\n"
                   "options:\n"
                   "  --in FILE            the WAV to render (render) or the state chunk to load (load-state)\n"
                   "  --out FILE           the WAV rendered, or the state chunk saved; it takes the place of\n"
                   "                       FILE only once it is complete. A symbolic link keeps pointing at\n"
                   "                       the file replaced; a FIFO or device is written to, not replaced\n"
                   "  --rate HZ            sample rate, " + juce::String (lowestSampleRate) + " to " + juce::String (highestSampleRate)
                 + " (default 48000, or the input file's,\n"
                   "                       which must lie within the same limits)\n"
                   "  --block N            block size (default 512)\n"
                   "  --channels 1|2       channel count (default 2, or the input file's)\n"
                   "  --seconds S          length of the built-in demo, at most 600 (default 3)\n"
                   "  --set NAME=VALUE     set a parameter before processing: an amount from 0 to 100,\n"
                   "                       or on/off for Bypass\n"
                   "  --change SAMPLE:NAME=VALUE\n"
                   "                       set a parameter when rendering reaches a sample position\n";
}

void printWarning (const juce::String& message)
{
    // Goes to stderr, so warnings stay out of what the host prints on stdout.
    std::cerr << "brevimo-host: warning: " << message << std::endl;
}
