// Rendering as a user does it, with our host through the built bundle: a WAV file and the built-in
// demo, stereo at 48000 Hz with both amounts at 50, at two lengths, and the demo voice alone in
// process. audio_seconds is the seconds of audio made per second, the multiple of real time
// (start-up, reading and writing included); peak_MiB is the host's peak resident set.

#include "host/DemoSignal.h"
#include "tests/HostProcess.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int numChannels = 2;
constexpr int demoBlockSize = 4096;
const std::vector<int64_t> lengthsInSeconds { 60, 600 };
const juce::StringArray amounts { "--set", "DeHarsh=50", "--set", "DeBrevy=50" };

ScratchFolder& scratch()
{
    static ScratchFolder instance;
    return instance;
}

struct HostRun
{
    bool succeeded = false;
    double seconds = 0.0;
    long peakResidentKilobytes = 0;
};

/** Runs brevimo-host with its output thrown away, timing it from start to end. */
HostRun runHost (const juce::StringArray& arguments)
{
    const auto start = std::chrono::steady_clock::now();
    const auto end = runToEnd (BREVIMO_HOST_PATH, arguments, juce::File ("/dev/null"), {});

    HostRun run;
    run.seconds = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
    run.succeeded = end.exitCode == 0;
    run.peakResidentKilobytes = end.peakResidentKilobytes;
    return run;
}

/** The demo voice, bypassed, as a WAV file of the length, made once. */
juce::File inputOfLength (int64_t seconds)
{
    const auto file = scratch().folder.getChildFile ("voice-" + juce::String (seconds) + ".wav");

    if (! file.existsAsFile())
        runHost ({ "render", builtBundle().getFullPathName(), "--seconds", juce::String (seconds), "--set", "Bypass=on", "--out", file.getFullPathName() });

    return file;
}

void renderBenchmark (benchmark::State& state, const juce::StringArray& source)
{
    const auto seconds = (double) state.range (0);
    const auto output = scratch().folder.getChildFile ("out.wav");
    auto arguments = juce::StringArray { "render", builtBundle().getFullPathName(), "--out", output.getFullPathName() };
    arguments.addArray (source);
    arguments.addArray (amounts);

    long peakResidentKilobytes = 0;

    for (auto _ : state)
    {
        const auto run = runHost (arguments);

        if (! run.succeeded)
        {
            state.SkipWithError ("the host failed");
            return;
        }

        state.SetIterationTime (run.seconds);
        peakResidentKilobytes = std::max (peakResidentKilobytes, run.peakResidentKilobytes);
    }

    state.counters["audio_seconds"] = benchmark::Counter (seconds, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_MiB"] = (double) peakResidentKilobytes / 1024.0;
}

void renderFileBenchmark (benchmark::State& state)
{
    renderBenchmark (state, { "--in", inputOfLength (state.range (0)).getFullPathName() });
}

void renderDemoBenchmark (benchmark::State& state)
{
    renderBenchmark (state, { "--seconds", juce::String (state.range (0)) });
}

void demoVoiceBenchmark (benchmark::State& state)
{
    DemoSignal demo (sampleRate);
    juce::AudioBuffer<float> block (numChannels, demoBlockSize);

    for (auto _ : state)
    {
        demo.read (block);
        benchmark::ClobberMemory();
    }

    state.counters["audio_seconds"] = benchmark::Counter (demoBlockSize / sampleRate, benchmark::Counter::kIsIterationInvariantRate);
}
} // namespace

BENCHMARK (renderFileBenchmark)->Name ("render file, seconds")->ArgsProduct ({ lengthsInSeconds })->UseManualTime()->Unit (benchmark::kMillisecond);
BENCHMARK (renderDemoBenchmark)->Name ("render demo, seconds")->ArgsProduct ({ lengthsInSeconds })->UseManualTime()->Unit (benchmark::kMillisecond);
BENCHMARK (demoVoiceBenchmark)->Name ("demo voice")->Unit (benchmark::kMicrosecond);

BENCHMARK_MAIN();
