#pragma once
// Composing a long output in numbered chunks on this thread and one helper,
// while this thread writes the chunks out in their order. Chunk i is composed
// into the caller's slot i % kChunksInFlight, so memory stays small whatever
// the output's length.

#include <cstddef>
#include <functional>

constexpr size_t kChunksInFlight = 4;

// Fills slot `slot` with chunk `chunk`; false when it cannot, as when memory
// runs out. Called on both threads, once per chunk.
using ChunkComposer = std::function<bool(size_t chunk, size_t slot)>;
// Writes the chunk held in `slot`, on the calling thread; false stops the work.
using ChunkWriter = std::function<bool(size_t chunk, size_t slot)>;

enum class ChunksOutcome { Written, ComposeFailed, WriteFailed };

ChunksOutcome ComposeAndWriteInOrder(size_t count, const ChunkComposer &compose, const ChunkWriter &write);
