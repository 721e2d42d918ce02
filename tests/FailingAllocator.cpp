#include "tests/FailingAllocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
std::atomic<int> allocationsUntilFailure { 0 };

void* allocate (std::size_t size)
{
    if (allocationsUntilFailure.load() > 0 && allocationsUntilFailure.fetch_sub (1) == 1)
        throw std::bad_alloc();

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
