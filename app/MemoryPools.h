#pragma once

// The process's malloc pools. glibc gives every thread that allocates a pool
// of its own, and a pool keeps what its thread freed: the picture decoders'
// threads would hold megabytes of freed memory each for the life of the
// process. And a large block freed would raise the size from which blocks
// are mapped on their own, so that later large blocks (decoded pictures,
// the resampler's rows) come from the pool and stay there once freed.
// limit() leaves one pool for all threads and maps every block of
// kMappedBytes or more on its own, given back when freed (where the C
// library has such pools at all); call it first thing, before any thread
// starts.
namespace MemoryPools {

constexpr int kMappedBytes = 128 * 1024;

void limit();

} // namespace MemoryPools
