#pragma once

/** Turns SIGINT and SIGTERM into a flag while it lives, so that the host can end its work in order
    (remove a temporary file, write a state) instead of being ended where it stands. */
class StopSignals
{
public:
    StopSignals();
    ~StopSignals();

    /** True once either signal has arrived. */
    bool requested() const noexcept;

    StopSignals (const StopSignals&) = delete;
    StopSignals& operator= (const StopSignals&) = delete;
};
