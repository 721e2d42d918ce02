/*
 * Replaces global operator new and delete so that a test can make one chosen allocation throw. The
 * replaced new forms all go through allocate, which counts down a shared atomic, and the delete
 * forms return memory with std::free to match its std::malloc.
 */
#include "tests/FailingAllocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
std::atomic<int> allocationsUntilFailure { 0 };

void* allocate (std::size_t size)
{
    // Zero or less means disarmed. Armed with 3, two allocations succeed; the third finds 1 before
    // subtracting, throws and leaves 0.
    if (allocationsUntilFailure.load() > 0 && allocationsUntilFailure.fetch_sub (1) == 1)
        throw std::bad_alloc();

    // malloc may return null for zero bytes, but operator new must not, so at least one byte is
    // requested.
    if (auto* memory = std::malloc (size == 0 ? 1 : size))
        return memory;

    throw std::bad_alloc();
}
} // namespace

void FailingAllocator::failAllocationNumber (int countFromNow)
{
    allocationsUntilFailure = countFromNow;
}

void FailingAllocator::disarm()
{
    allocationsUntilFailure = 0;
}

void* operator new (std::size_t size)
{
    return allocate (size);
}

void* operator new[] (std::size_t size)
{
    return allocate (size);
}

// The non-throwing forms must come from the same allocator, or memory from them would be freed by
// a different one than made it (the sanitiser reports exactly that).
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return allocate (size);
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return allocate (size);
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

void operator delete (void* memory, const std::nothrow_t&) noexcept
{
    std::free (memory);
}

void operator delete[] (void* memory, const std::nothrow_t&) noexcept
{
    std::free (memory);
}

void operator delete (void* memory) noexcept
{
    std::free (memory);
}

void operator delete[] (void* memory) noexcept
{
    std::free (memory);
}

void operator delete (void* memory, std::size_t) noexcept
{
    std::free (memory);
}

void operator delete[] (void* memory, std::size_t) noexcept
{
    std::free (memory);
}
