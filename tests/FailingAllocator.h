#pragma once

/** Makes one future allocation through operator new fail with std::bad_alloc, the way an
    exhausted heap would. Counting starts when armed; the allocator disarms itself after failing. */
namespace FailingAllocator
{
void failAllocationNumber (int countFromNow);
void disarm();
} // namespace FailingAllocator
