#pragma once
// Populates the pages of text blocks on a background thread, ahead of their
// first use. The first touch of a fresh page is the dearest part of filling a
// large block, more so on virtual machines, and a second core can take it off
// the thread that reads, parses and formats. The population changes no byte:
// a page is only made present, so the owning thread may read and write the
// range at any time. The thread waits while there is nothing to populate,
// and is stopped and joined at exit.
//
// Measured on 1,000,000 charts (bench/convert_bench.sh, output on tmpfs):
// AAF to CSV 0.637 -> 0.554 s, AAF to QCK 0.390 -> 0.359 s, QCK to QCK
// 0.398 -> 0.378 s, QCK to AAF 0.356 -> 0.340 s, AAF to AAF 0.497 ->
// 0.486 s. Switched off by the CMake option KELMORA_PAGE_PREFETCH=OFF
// (tuning.h), or at run time by KELMORA_PAGE_PREFETCH=0 in the environment.

#include <cstddef>

namespace page_prefetcher {

// Whether pages are made present at all: false where the build, the
// environment or the kernel (it needs Linux 5.14) leaves them to their first
// use.
bool Active();

// Queues [first, first + size) of the block starting at `block` to be made
// present, its last pages first. `first` and `size` are whole pages. Does nothing unless
// Active(). The range must be readable and writable until Cancel(block) has
// returned.
void Populate(char *block, char *first, size_t size);

// Drops the queued ranges of `block` and waits for the one in progress, if
// it is the block's. Call it before the block's pages are released or
// protected.
void Cancel(char *block);

}  // namespace page_prefetcher
