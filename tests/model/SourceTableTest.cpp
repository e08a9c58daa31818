#include <gtest/gtest.h>

#include <memory>

#include "SourceTable.h"

namespace volnaris {
namespace {

TSource sourceAt(std::int32_t x, std::int32_t y) {
    TSource s;
    s.X = x;
    s.Y = y;
    s.Len = 12;
    s.Amp = 10;
    s.Phi = 0;
    return s;
}

TEST(SourceTable, RemovingSlotTwoOfFourKeepsTheOthersInOrder) {
    auto state = std::make_unique<TSimulationState>();
    for (int i = 1; i <= 4; ++i) {
        ASSERT_TRUE(AppendSource(*state, sourceAt(i * 10, i)));
    }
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
    for (int k : {-1, 0, 6}) {
        EXPECT_FALSE(StoreSource(*state, k, sourceAt(7, 7))) << k;
        EXPECT_FALSE(RemoveSource(*state, k)) << k;
    }
    EXPECT_EQ(state->SourceCount, MaxSources);
}

TEST(SourceTable, StoresExtremeValuesUnchanged) {
    auto state = std::make_unique<TSimulationState>();
    ASSERT_TRUE(AppendSource(*state, sourceAt(1, 1)));
    TSource far;
    far.X = -9999;
    far.Y = -9999;
    far.Len = 30;
    far.Amp = 1;
    far.Phi = 360;
    ASSERT_TRUE(StoreSource(*state, 1, far));
    const TSource& stored = state->Sources[1];
    EXPECT_EQ(stored.X, -9999);
    EXPECT_EQ(stored.Y, -9999);
    EXPECT_EQ(stored.Len, 30);
    EXPECT_EQ(stored.Amp, 1);
    EXPECT_EQ(stored.Phi, 360);
}

}  // namespace
}  // namespace volnaris
