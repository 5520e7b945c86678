#pragma once
// The knobs of the speed machinery, in one place. Each is set by the CMake
// option of the same name, which defines the macro below for every layer
// that links the memory layer; without it the default here holds. None of
// them changes a byte of any output, only how fast it is made.

#include <cstddef>

// KELMORA_EXPORT_CHUNK_BYTES (default 1 MiB): the largest chunks in which
// AAF::SaveLines composes the lines of a text on several threads; a smaller
// text is cut into smaller chunks, down to 64 KiB, and one under two of those
// is written record by record; 0 writes every store record by record. A
// chunk's lines are held in memory until written, so larger chunks cost
// memory, and smaller ones hand-over time. Measured on 1,000,000 charts when it came in, the CSV save
// went from about 220 to 150 ms, the NUM save from 150 to 95 ms.
#ifndef KELMORA_EXPORT_CHUNK_BYTES
#define KELMORA_EXPORT_CHUNK_BYTES 1048576
#endif

namespace tuning {

inline constexpr size_t kExportChunkBytes = KELMORA_EXPORT_CHUNK_BYTES;

}  // namespace tuning
