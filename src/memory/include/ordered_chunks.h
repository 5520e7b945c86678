#pragma once
// Composing a long output in numbered chunks on this thread and helper
// threads, while this thread writes the chunks out in their order. Chunk i is
// composed into the caller's slot i % kChunksInFlight, so memory stays small
// whatever the output's length.

#include <cstddef>
#include <functional>

// As many helpers as the machine has cores beside this thread's, up to this
// many. Composing is most of a CSV or NUM save, and writing alone keeps up
// with seven (1,000,000 charts, QCK to CSV, median of 11: 0.40 s with one
// helper, 0.34 s with three, 0.31 s with five, 0.29 s with seven).
constexpr size_t kMostHelpers = 7;
// Two slots for each composing thread, so that none waits for the writer
// while it writes a chunk.
constexpr size_t kChunksInFlight = 2 * (kMostHelpers + 1);

// Fills slot `slot` with chunk `chunk`; false when it cannot, as when memory
// runs out. Called on any of the composing threads, once per chunk.
using ChunkComposer = std::function<bool(size_t chunk, size_t slot)>;
// Writes the chunk held in `slot`, on the calling thread; false stops the work.
using ChunkWriter = std::function<bool(size_t chunk, size_t slot)>;

enum class ChunksOutcome { Written, ComposeFailed, WriteFailed };

ChunksOutcome ComposeAndWriteInOrder(size_t count, const ChunkComposer &compose, const ChunkWriter &write);
