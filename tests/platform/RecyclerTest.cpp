// The recycler: a block given back is the next one of its size taken; stocking and counting by size class.
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "platform/Recycler.h"

using namespace platform;

namespace {

struct Piece : Recycled {
  char bytes[200];
};

TEST(Recycler, ABlockGivenBackIsTheNextOfItsSizeAndStockingMakesRoomAhead) {
  if (!recycler::kRecycles) GTEST_SKIP() << "under AddressSanitizer every block goes to the heap";
  void* first = recycler::take(100);
  recycler::give(first, 100);
  EXPECT_EQ(recycler::take(97), first) << "the same size class: 97 to 112 bytes";
  recycler::give(first, 100);

  auto piece = std::make_unique<Piece>();
  Piece* at = piece.get();
  piece.reset();
  EXPECT_EQ(std::make_unique<Piece>().get(), at) << "a class's objects come from it";

  recycler::Tally tally;
  recycler::countInto(&tally);
  std::vector<int, Recycling<int>> list(300);  // 1200 bytes: the class from 1025 to 1280
  recycler::countInto(nullptr);
  recycler::Tally wanted;
  wanted.add(tally, 3);
  recycler::stock(wanted);
  EXPECT_GE(recycler::spareBlocks(1200), 3u);
  const std::size_t spare = recycler::spareBlocks(1200);
  list.clear();
  list.shrink_to_fit();
  EXPECT_EQ(recycler::spareBlocks(1200), spare + 1);
}

TEST(Recycler, OffTheGameThreadBlocksGoToTheHeap) {
  if (!recycler::kRecycles) GTEST_SKIP() << "under AddressSanitizer every block goes to the heap";
  void* mine = recycler::take(64);  // this thread asked first in this test program
  std::size_t spareThere = 0;
  std::thread([&] {
    void* theirs = recycler::take(64);
    recycler::give(theirs, 64);
    spareThere = recycler::spareBlocks(64);
  }).join();
  EXPECT_EQ(spareThere, 0u) << "nothing is kept for another thread";
  recycler::give(mine, 64);
}
}  // namespace
