#pragma once
// Memory for a store's text block. On Linux and Windows a block is a reserved
// address range that grows and shrinks in place: growing never copies the
// text. On Linux a large block is backed by transparent huge pages, which
// makes filling it and writing it out several times cheaper on virtual
// machines. Elsewhere, and where no address range can be reserved, the block
// is a malloc'd one.

#include <cstddef>

namespace block_memory {

// A block of `size` bytes, or null.
char *Allocate(size_t size);

// The block resized from `old_size` to `new_size` bytes, keeping the first
// min(old, new) bytes; it may move. Null on failure, the old block intact.
char *Resize(char *block, size_t old_size, size_t new_size);

// Accepts null.
void Free(char *block, size_t size);

}  // namespace block_memory
