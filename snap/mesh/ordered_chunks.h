// A file made of many independent pieces, made on several threads and
// written in order on the calling thread, with a fixed number of pieces'
// buffers at once: the memory stays bounded however large the file, and
// the making goes on while the disk takes what is made.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

// Fills buffer with chunk k's bytes (it may resize it as it likes; a
// buffer is used again for later chunks). Called on any thread.
using ChunkMaker = std::function<void(int k, std::vector<unsigned char>& buffer)>;
// Takes the file's next bytes on the calling thread; false stops it all.
using ChunkWriter = std::function<bool(const unsigned char* bytes, std::size_t size)>;

// Makes chunks [0, count) and hands them to write in order. False as soon
// as write returns false. What make throws (memory that ran out) is thrown
// here, on the calling thread, once the other threads have stopped.
// threads 0: one a core, up to a few.
bool WriteChunksInOrder(int count, const ChunkMaker& make, const ChunkWriter& write, int threads = 0);
