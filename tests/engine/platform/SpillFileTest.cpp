#include "engine/platform/SpillFile.h"
#include "support/EngineTest.h"

#include <thread>

namespace {

using SpillFileTest = EngineTest;

std::vector<std::byte> piece(size_t size, int seed) {
    std::vector<std::byte> bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = std::byte((i * 131 + size_t(seed) * 7) >> 3);
    return bytes;
}

std::vector<std::byte> readBack(const SpillFile::Place& place) {
    std::vector<std::byte> bytes(place.size);
    EXPECT_TRUE(SpillFile::read(place, bytes));
    return bytes;
}

TEST_F(SpillFileTest, PiecesWrittenSideBySideComeBackAndTheirRoomIsTakenAgain) {
    const int64_t heldBefore = SpillFile::bytesHeld();
    const int64_t fileBefore = SpillFile::fileBytes();
    // Written by several threads at once, of sizes that leave gaps of every size when dropped.
    constexpr int kPieces = 24;
    std::vector<std::optional<SpillFile::Place>> places(kPieces);
    std::vector<std::thread> writers;
    for (int thread = 0; thread < 4; ++thread)
        writers.emplace_back([&, thread] {
            for (int i = thread; i < kPieces; i += 4) places[i] = SpillFile::put(piece(1000 + size_t(i) * 977, i));
        });
    for (std::thread& writer : writers) writer.join();
    int64_t total = 0;
    for (int i = 0; i < kPieces; ++i) {
        ASSERT_TRUE(places[i]);
        total += int64_t(places[i]->size);
        EXPECT_EQ(readBack(*places[i]), piece(places[i]->size, i)) << i;
    }
    EXPECT_EQ(SpillFile::bytesHeld() - heldBefore, total);

    // Every other piece dropped: a new piece fits in the room of a dropped one, and the others are untouched. The
    // threads may have written the dropped ones last, so a piece kept after them holds the file's end.
    const auto tail = SpillFile::put(piece(500, 98));
    ASSERT_TRUE(tail);
    for (int i = 0; i < kPieces; i += 2) SpillFile::drop(*places[i]);
    const int64_t longest = SpillFile::fileBytes();
    const auto refill = SpillFile::put(piece(2000, 99));
    ASSERT_TRUE(refill);
    EXPECT_LT(refill->offset + int64_t(refill->size), longest);
    EXPECT_EQ(SpillFile::fileBytes(), longest);
    for (int i = 1; i < kPieces; i += 2) EXPECT_EQ(readBack(*places[i]), piece(places[i]->size, i)) << i;
    EXPECT_EQ(readBack(*refill), piece(2000, 99));
    // A read of the wrong size is refused rather than cut short.
    std::vector<std::byte> wrong(refill->size + 1);
    EXPECT_FALSE(SpillFile::read(*refill, wrong));

    // Once nothing in it is wanted, the file is back to its length before.
    SpillFile::drop(*refill);
    SpillFile::drop(*tail);
    for (int i = 1; i < kPieces; i += 2) SpillFile::drop(*places[i]);
    EXPECT_EQ(SpillFile::bytesHeld(), heldBefore);
    EXPECT_EQ(SpillFile::fileBytes(), fileBefore);
}

} // namespace
