// The program's operator new, with a limit that tests can set and a peak they can watch.
#include "tests/editor/document/AllocationLimit.h"

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {

// While limited, each operator new spends one of remaining and throws std::bad_alloc once it
// reaches zero; a second limit overwrites the count, and destroying either one lifts the limit.
bool limited = false;
std::size_t remaining = 0;

bool watching = false;
// Signed, because a block made before the peak began and freed while it watches takes held below
// zero.
long long held = 0;
long long peak = 0;

} // namespace

AllocationLimit_t::AllocationLimit_t(std::size_t allowed)
{
    remaining = allowed;
    limited = true;
}

AllocationLimit_t::~AllocationLimit_t()
{
    limited = false;
}

HeapPeak_t::HeapPeak_t()
{
    held = peak = 0;
    watching = true;
}

HeapPeak_t::~HeapPeak_t()
{
    watching = false;
}

long long HeapPeak_t::Held() const
{
    return held;
}

long long HeapPeak_t::Peak() const
{
    return peak;
}

void* operator new(std::size_t size)
{
    if (limited) {
        if (remaining == 0)
            throw std::bad_alloc();
        --remaining;
    }
    // A request of zero bytes still gets a block of its own.
    void* memory = std::malloc(size ? size : 1);
    if (!memory)
        throw std::bad_alloc();
    if (watching) {
        held += _msize(memory);
        peak = std::max(peak, held);
    }
    return memory;
}

void operator delete(void* memory) noexcept
{
    if (watching && memory)
        held -= _msize(memory);
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    operator delete(memory);
}
