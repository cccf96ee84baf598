/*
 * Tests Chain, which plays iterator entries one after another. A Chain::Position holds the current
 * entry index and the time spent in it. Advance carries leftover time into the following entries
 * and returns false only when a non-looping chain runs out. The chain counts as finished when the
 * index equals the entry count, and Value then gives the last entry's value. With looping on, time
 * wraps to the first entry. Copies share the iterators, and the last holder deletes them.
 */
#include "Common/Grafik/iterators/AcceleratingIterator.h"
#include "Common/Grafik/iterators/Chain.h"
#include "Common/Grafik/iterators/NullIterator.h"
#include "Common/Grafik/iterators/SlowingIterator.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using math::Iterator::AcceleratingIterator;
using math::Iterator::Chain;
using math::Iterator::NullIterator;
using math::Iterator::SlowingIterator;

// At half of an entry's duration the easing angle is pi/4, so the expected values use sin(pi/4).
const float kSine45 = static_cast<float>(std::sin(M_PI / 4));

// The sliding banner: in from 800 to 100, hold, out to -300, 0.5 s each.
class ChainTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Add takes the iterator and its start and end times; the chain deletes the iterators, as
        // the last test shows.
        chain.Add(new SlowingIterator(800.0f, 100.0f, 0.5f), 0.0f, 0.5f);
        chain.Add(new NullIterator(100.0f, 0.5f), 0.5f, 1.0f);
        chain.Add(new AcceleratingIterator(100.0f, -300.0f, 0.5f), 1.0f, 1.5f);
    }

    void ExpectPosition(uint32_t index, float time) const
    {
        EXPECT_EQ(position.index, index);
        EXPECT_NEAR(position.time, time, 1e-6f);
    }

    Chain chain;
    Chain::Position position;
};

TEST_F(ChainTest, AdvanceMovesIntoTheNextEntry)
{
    EXPECT_EQ(chain.Value(position), 800.0f);
    // The first entry lasts 0.5, so 0.7 leaves 0.2 in entry 1.
    EXPECT_TRUE(chain.Advance(position, 0.7f));
    ExpectPosition(1, 0.2f);
    EXPECT_EQ(chain.Value(position), 100.0f);
    EXPECT_FALSE(chain.IsFinished(position));
    // 0.2 + 0.55 = 0.75, and taking off entry 1's 0.5 leaves 0.25 in entry 2. The accelerating
    // value there is 100 - 400 * (1 - 0.7071), about -17.2.
    EXPECT_TRUE(chain.Advance(position, 0.55f));
    ExpectPosition(2, 0.25f);
    EXPECT_NEAR(chain.Value(position), 100.0f - 400.0f * (1.0f - kSine45), 1e-3f);
}

TEST_F(ChainTest, ValueWithinTheFirstEntry)
{
    EXPECT_TRUE(chain.Advance(position, 0.25f));
    ExpectPosition(0, 0.25f);
    EXPECT_NEAR(chain.Value(position), 800.0f - 700.0f * kSine45, 1e-3f);
}

TEST_F(ChainTest, BoundariesHitExactlyStartTheNextEntry)
{
    // Time that ends exactly on a boundary starts the next entry at 0 instead of staying at the
    // old entry's end.
    EXPECT_TRUE(chain.Advance(position, 0.5f));
    ExpectPosition(1, 0.0f);
    EXPECT_TRUE(chain.Advance(position, 0.5f));
    ExpectPosition(2, 0.0f);
    EXPECT_EQ(chain.Value(position), 100.0f);
}

TEST_F(ChainTest, UsingUpTheLastEntryExactlyFinishesTheChain)
{
    // Times a float holds exactly, so that nothing is left over.
    EXPECT_TRUE(chain.Advance(position, 1.25f));
    // 1.25 + 0.25 reaches 1.5, the total, so the index becomes 3, the entry count. Further
    // advances return false and leave the position unchanged.
    EXPECT_TRUE(chain.Advance(position, 0.25f));
    ExpectPosition(3, 0.0f);
    EXPECT_TRUE(chain.IsFinished(position));
    EXPECT_EQ(chain.Value(position), -300.0f);
    EXPECT_FALSE(chain.Advance(position, 0.01f));
    ExpectPosition(3, 0.0f);
}

TEST_F(ChainTest, RunningOutReportsFalse)
{
    // 2.0 exceeds the 1.5 total, so the position stops at the end with time 0 and Value gives
    // -300.
    EXPECT_FALSE(chain.Advance(position, 2.0f));
    ExpectPosition(3, 0.0f);
    EXPECT_EQ(chain.Value(position), -300.0f);
}

TEST_F(ChainTest, ZeroOrNegativeAdvancesChangeNothing)
{
    EXPECT_TRUE(chain.Advance(position, 0.3f));
    for (const float none : {0.0f, -1.0f}) {
        // Zero or negative time returns true and changes nothing, even at the finished index 3.
        EXPECT_TRUE(chain.Advance(position, none));
        ExpectPosition(0, 0.3f);
    }
    position.index = 3;
    EXPECT_TRUE(chain.Advance(position, 0.0f));
}

TEST_F(ChainTest, ResetReturnsToTheStart)
{
    chain.Advance(position, 1.7f);
    chain.Reset(position);
    ExpectPosition(0, 0.0f);
    EXPECT_EQ(chain.Value(position), 800.0f);
}

TEST_F(ChainTest, ALoopingChainWrapsAndNeverFinishes)
{
    chain.SetLoop(true);
    // With looping, 1.6 - 1.5 leaves 0.1 in entry 0. Adding 1.4 gives exactly 1.5 and wraps to 0,
    // and 4.75 = 3 * 1.5 + 0.25.
    EXPECT_TRUE(chain.Advance(position, 1.6f));
    ExpectPosition(0, 0.1f);
    EXPECT_FALSE(chain.IsFinished(position));
    EXPECT_TRUE(chain.Advance(position, 1.4f));
    ExpectPosition(0, 0.0f);
    EXPECT_TRUE(chain.Advance(position, 4.75f));
    ExpectPosition(0, 0.25f);
    EXPECT_NEAR(chain.Value(position), 800.0f - 700.0f * kSine45, 1e-3f);
}

TEST_F(ChainTest, ALoopingChainEndsForTimesTooLongToCountDown)
{
    chain.SetLoop(true);
    // At this size, subtracting 1.5 leaves the float unchanged, so the time cannot be counted
    // down. The call must still return true with an index inside the chain.
    EXPECT_TRUE(chain.Advance(position, 1e30f));
    EXPECT_LT(position.index, 3u);
    EXPECT_FALSE(chain.IsFinished(position));
}

TEST(ChainEdgeTest, ALoopingChainOfZeroDurationsEnds)
{
    Chain chain;
    chain.Add(new NullIterator(5.0f, 0.0f), 0.0f, 0.0f);
    chain.Add(new NullIterator(6.0f, 0.0f), 0.0f, 0.0f);
    chain.SetLoop(true);
    Chain::Position position;
    // Zero-length entries use up no time, yet a looping Advance must still return.
    EXPECT_TRUE(chain.Advance(position, 1.0f));
    EXPECT_LT(position.index, 2u);
    EXPECT_FALSE(chain.IsFinished(position));
}

TEST(ChainEdgeTest, AChainOfZeroDurationsRunsOutAtOnce)
{
    Chain chain;
    chain.Add(new NullIterator(5.0f, 0.0f), 0.0f, 0.0f);
    chain.Add(new NullIterator(6.0f, 0.0f), 0.0f, 0.0f);
    Chain::Position position;
    // Without looping, both zero-length entries are passed at once. The position lands at index 2,
    // and Value gives the last entry's 6.
    EXPECT_FALSE(chain.Advance(position, 1.0f));
    EXPECT_EQ(position.index, 2u);
    EXPECT_TRUE(chain.IsFinished(position));
    EXPECT_EQ(chain.Value(position), 6.0f);
}

TEST(ChainEdgeTest, AnEmptyChainIsZeroAndFinished)
{
    Chain chain;
    Chain::Position position;
    // An empty chain gives 0 and counts as finished, even with looping on and after adding a null
    // iterator.
    EXPECT_EQ(chain.Value(position), 0.0f);
    EXPECT_TRUE(chain.IsFinished(position));
    EXPECT_FALSE(chain.Advance(position, 0.1f));
    chain.SetLoop(true);
    EXPECT_TRUE(chain.IsFinished(position));
    chain.Add(nullptr, 0.0f, 1.0f);
    EXPECT_TRUE(chain.IsFinished(position));
}

// Counts its own deletion.
class CountedIterator : public NullIterator {
public:
    explicit CountedIterator(int& deletions_) : NullIterator(1.0f, 1.0f), deletions(deletions_) {}
    ~CountedIterator() override { ++deletions; }

private:
    // Refers to a counter owned by the test, so the count outlives the iterator.
    int& deletions;
};

TEST(ChainEdgeTest, CopiesShareTheIteratorsAndTheLastOneDeletesThem)
{
    int deletions = 0;
    auto* original = new Chain;
    original->Add(new CountedIterator(deletions), 0.0f, 1.0f);
    original->Add(new CountedIterator(deletions), 1.0f, 2.0f);
    {
        // The copy and the assigned chain share the original's iterators, so ending this scope
        // deletes none of them.
        Chain copy = *original;
        Chain assigned;
        assigned = copy;
        Chain::Position position;
        // 1.5 passes entry 0's one second, leaving index 1.
        EXPECT_TRUE(assigned.Advance(position, 1.5f));
        EXPECT_EQ(position.index, 1u);
    }
    EXPECT_EQ(deletions, 0);
    delete original;
    // Deleting the last holder deletes both iterators.
    EXPECT_EQ(deletions, 2);
}

}  // namespace
