/*
 * Checks adding, storing, removing and clearing sources in the state's table, whose slots count
 * from 1. Every accepted change must leave the slots without gaps and MaxAmplitude recounted,
 * while a refused one returns false and keeps the count.
 */
#include <gtest/gtest.h>

#include <memory>

#include "SourceTable.h"

namespace volnaris {
namespace {

TSource sourceAt(std::int32_t x, std::int32_t y) {
    return MakeSource(x, y, 12, 10, 0);
}

TEST(SourceTable, RemovingSlotTwoOfFourKeepsTheOthersInOrder) {
    auto state = std::make_unique<TSimulationState>();
    for (int i = 1; i <= 4; ++i) {
        ASSERT_TRUE(AppendSource(*state, sourceAt(i * 10, i)));
    }
    // Sources 3 and 4 each move down one slot, so x = 30 is now found in slot 2 and x = 40 in slot
    // 3.
    ASSERT_TRUE(RemoveSource(*state, 2));
    ASSERT_EQ(state->SourceCount, 3);
    EXPECT_EQ(state->Sources[1].X, 10);
    EXPECT_EQ(state->Sources[2].X, 30);
    EXPECT_EQ(state->Sources[3].X, 40);
}

TEST(SourceTable, RefusesASixthSourceAndInvalidSlots) {
    auto state = std::make_unique<TSimulationState>();
    for (int i = 1; i <= MaxSources; ++i) {
        ASSERT_TRUE(AppendSource(*state, sourceAt(i, i)));
    }
    EXPECT_FALSE(AppendSource(*state, sourceAt(99, 99)));
    EXPECT_EQ(state->SourceCount, MaxSources);
    // Slots start at 1, so -1 and 0 lie below the table and 6 lies above its last slot.
    for (int k : {-1, 0, 6}) {
        EXPECT_FALSE(StoreSource(*state, k, sourceAt(7, 7))) << k;
        EXPECT_FALSE(RemoveSource(*state, k)) << k;
    }
    EXPECT_EQ(state->SourceCount, MaxSources);
}

TEST(SourceTable, EveryChangeRecountsTheNormalisation) {
    auto state = std::make_unique<TSimulationState>();
    ASSERT_TRUE(AppendSource(*state, sourceAt(1, 1)));
    EXPECT_EQ(state->MaxAmplitude, 655 * 10);
    ASSERT_TRUE(AppendSource(*state, MakeSource(50, 1, 7, 4, 90)));
    EXPECT_EQ(state->MaxAmplitude, 655 * 14);
    // The editors' extremes are stored as they are and counted with their own amplitude.
    ASSERT_TRUE(StoreSource(*state, 1, MakeSource(-9999, -9999, 30, 1, 360)));
    EXPECT_EQ(state->Sources[1].X, -9999);
    EXPECT_EQ(state->Sources[1].Phi, 360);
    // Slot 1 now has amplitude 1 instead of 10, and slot 2 still has 4, which makes 5. Adding the
    // new amplitude without taking off the old would give 15.
    EXPECT_EQ(state->MaxAmplitude, 655 * 5);
    ASSERT_TRUE(RemoveSource(*state, 2));
    EXPECT_EQ(state->MaxAmplitude, 655);
    ClearSources(*state);
    EXPECT_EQ(state->SourceCount, 0);
    // An empty table counts 1 rather than 0, so a division by it stays defined.
    EXPECT_EQ(state->MaxAmplitude, 1);
}

}  // namespace
}  // namespace volnaris
