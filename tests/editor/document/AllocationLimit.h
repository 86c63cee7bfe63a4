// The program's operator new, for tests that watch memory. Running out of memory
// on purpose: while a limit lives, operator new grants only the given number of
// further allocations and then throws std::bad_alloc. Watching how much is held:
// while a peak lives, the most bytes held at once through operator new is noted.
#pragma once

#include <cstddef>

class AllocationLimit_t {
public:
    explicit AllocationLimit_t(std::size_t allowed);
    ~AllocationLimit_t();
    AllocationLimit_t(const AllocationLimit_t&) = delete;
    AllocationLimit_t& operator=(const AllocationLimit_t&) = delete;
};

class HeapPeak_t {
public:
    HeapPeak_t();
    ~HeapPeak_t();
    HeapPeak_t(const HeapPeak_t&) = delete;
    HeapPeak_t& operator=(const HeapPeak_t&) = delete;

    // The bytes held now, and the most held at once, beyond those held when it began.
    long long Held() const;
    long long Peak() const;
};
