#pragma once
// Every allocation of the program, counted, for the allocations a line or a
// frame costs. Included by one file of a benchmark program: it replaces the
// global operator new and delete.
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace vhbench {
inline std::atomic<std::uint64_t> g_allocations{0};
} // namespace vhbench

// Kept out of line: inlined into one function, the compiler takes the
// malloc and free inside them for a mismatch with new and delete.
__attribute__((noinline)) void* operator new(std::size_t size)
{
    vhbench::g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

__attribute__((noinline)) void operator delete(void* p) noexcept
{
    std::free(p);
}

__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

// The library's temporary buffers (stable_sort's) come from the nothrow form
// and go back through the plain delete above: both sides must be ours.
__attribute__((noinline)) void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    vhbench::g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}

__attribute__((noinline)) void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
