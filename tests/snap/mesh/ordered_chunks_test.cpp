// Chunks made on many threads reach the writer whole and in order, and a
// failure on either side stops the others and comes back to the caller.
#include "snap/mesh/ordered_chunks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <new>
#include <string>
#include <thread>

namespace {

// Chunk k: its number as text, k % 7 + 1 times, so lengths differ; the
// makers sleep a little at random-ish chunks so they finish out of order.
void MakeNumbered(int k, std::vector<unsigned char>& buffer) {
  if (k % 5 == 3) std::this_thread::sleep_for(std::chrono::microseconds(200 * (k % 3)));
  buffer.clear();
  const std::string text = std::to_string(k) + ";";
  for (int r = 0; r <= k % 7; ++r) buffer.insert(buffer.end(), text.begin(), text.end());
}

std::string Expected(int count) {
  std::string all;
  std::vector<unsigned char> buffer;
  for (int k = 0; k < count; ++k) {
    MakeNumbered(k, buffer);
    all.append(buffer.begin(), buffer.end());
  }
  return all;
}

TEST(OrderedChunks, EveryChunkArrivesInOrderWhateverTheThreads) {
  for (int threads : {1, 2, 8}) {
    for (int count : {0, 1, 3, 500}) {
      std::string written;
      const bool ok = WriteChunksInOrder(count, MakeNumbered, [&](const unsigned char* b, std::size_t n) {
        written.append(reinterpret_cast<const char*>(b), n);
        return true;
      }, threads);
      EXPECT_TRUE(ok);
      EXPECT_EQ(written, Expected(count)) << threads << " threads, " << count << " chunks";
    }
  }
}

TEST(OrderedChunks, AWriteThatFailsStopsTheMaking) {
  std::atomic<int> made{0};
  int writes = 0;
  const bool ok = WriteChunksInOrder(
      10000,
      [&](int k, std::vector<unsigned char>& buffer) {
        ++made;
        MakeNumbered(k, buffer);
      },
      [&](const unsigned char*, std::size_t) { return ++writes < 3; }, 4);
  EXPECT_FALSE(ok);
  EXPECT_EQ(writes, 3);
  // No more than the buffers in flight were made after the failure.
  EXPECT_LE(made.load(), 3 + 2 * 4 + 4);
}

TEST(OrderedChunks, WhatAMakerThrowsIsThrownToTheCaller) {
  int writes = 0;
  EXPECT_THROW(WriteChunksInOrder(
                   1000,
                   [](int k, std::vector<unsigned char>& buffer) {
                     if (k == 17) throw std::bad_alloc();
                     MakeNumbered(k, buffer);
                   },
                   [&](const unsigned char*, std::size_t) {
                     ++writes;
                     return true;
                   },
                   4),
               std::bad_alloc);
  EXPECT_LE(writes, 17) << "nothing after the chunk that failed";
}

}  // namespace
