/*
 * Both signals set one process-wide flag that requested() polls; destruction puts back the default
 * handlers but does not clear the flag.
 */
#include "host/StopSignals.h"

#include <atomic>
#include <csignal>

namespace
{
std::atomic<bool> stopRequested { false };

extern "C" void requestStop (int)
{
    stopRequested = true;
}
} // namespace

StopSignals::StopSignals()
{
    std::signal (SIGINT, requestStop);
    std::signal (SIGTERM, requestStop);
}

StopSignals::~StopSignals()
{
    std::signal (SIGINT, SIG_DFL);
    std::signal (SIGTERM, SIG_DFL);
}

bool StopSignals::requested() const noexcept
{
    return stopRequested;
}
