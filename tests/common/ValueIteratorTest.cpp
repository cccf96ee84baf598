/*
 * Checks the easing iterators, which move a float from a start value to an end value over a
 * duration as Advance adds running time. A case table builds a fresh iterator for each case and
 * advances it once. Two further tests compare the slowing and accelerating curves and check that
 * Advance accumulates and Reset restarts. At half time the slowing value has covered sin 45° of
 * the way and the accelerating one 1 − sin 45°.
 */
#include "Common/Grafik/iterators/AcceleratingIterator.h"
#include "Common/Grafik/iterators/NullIterator.h"
#include "Common/Grafik/iterators/SlowingIterator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

using math::Iterator::AcceleratingIterator;
using math::Iterator::NullIterator;
using math::Iterator::SlowingIterator;

const float kSine45 = static_cast<float>(std::sin(M_PI / 4));

struct EaseCase {
    const char* name;
    // A factory, so each case gets its own fresh iterator.
    std::shared_ptr<IMathIterator<float>> (*make)();
    float time;
    float expected;
    bool finished;
};

// The arguments read as start, end and duration in the cases: 800 to 100 over 0.5.
std::shared_ptr<IMathIterator<float>> Slowing() { return std::make_shared<SlowingIterator>(800.0f, 100.0f, 0.5f); }
std::shared_ptr<IMathIterator<float>> Accelerating()
{
    return std::make_shared<AcceleratingIterator>(100.0f, -300.0f, 0.5f);
}
std::shared_ptr<IMathIterator<float>> Holding() { return std::make_shared<NullIterator>(42.0f, 0.5f); }
// With a zero duration, an advance of 0 already reaches the end value and finishes.
std::shared_ptr<IMathIterator<float>> Instant() { return std::make_shared<SlowingIterator>(1.0f, 2.0f, 0.0f); }

class EasedValue : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EasedValue, AtItsRunningTime)
{
    const EaseCase& c = GetParam();
    const auto iterator = c.make();
    // A negative time holds the start value, and a time past the duration clamps to the end value.
    EXPECT_NEAR(iterator->Advance(c.time), c.expected, 1e-3f);
    EXPECT_NEAR(iterator->Value(), c.expected, 1e-3f);
    EXPECT_EQ(iterator->IsFinished(), c.finished);
}

INSTANTIATE_TEST_SUITE_P(Times, EasedValue,
                         ::testing::Values(EaseCase{"SlowingAtStart", Slowing, 0.0f, 800.0f, false},
                                           EaseCase{"SlowingBeforeStart", Slowing, -0.1f, 800.0f, false},
                                           EaseCase{"SlowingAtHalf", Slowing, 0.25f, 800.0f - 700.0f * kSine45, false},
                                           EaseCase{"SlowingAtTheEnd", Slowing, 0.5f, 100.0f, true},
                                           EaseCase{"SlowingBeyond", Slowing, 0.7f, 100.0f, true},
                                           EaseCase{"AcceleratingAtStart", Accelerating, 0.0f, 100.0f, false},
                                           EaseCase{"AcceleratingAtHalf", Accelerating, 0.25f,
                                                    100.0f - 400.0f * (1.0f - kSine45), false},
                                           EaseCase{"AcceleratingAtTheEnd", Accelerating, 0.5f, -300.0f, true},
                                           EaseCase{"AcceleratingBeyond", Accelerating, 3.0f, -300.0f, true},
                                           EaseCase{"NullAtStart", Holding, 0.0f, 42.0f, false},
                                           EaseCase{"NullBeyond", Holding, 9.0f, 42.0f, true},
                                           EaseCase{"ZeroDurationEndsAtOnce", Instant, 0.0f, 2.0f, true}),
                         [](const ::testing::TestParamInfo<EaseCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST(ValueIteratorTest, SlowingMovesFasterEarlyAndAcceleratingLate)
{
    SlowingIterator slowing(0.0f, 1.0f, 1.0f);
    AcceleratingIterator accelerating(0.0f, 1.0f, 1.0f);
    // After a tenth of the duration, the slowing curve is already past a tenth of the way and the
    // accelerating one is short of it.
    EXPECT_GT(slowing.Advance(0.1f), 0.1f);
    EXPECT_LT(accelerating.Advance(0.1f), 0.1f);
}

TEST(ValueIteratorTest, AdvanceAddsUpAndResetStartsAgain)
{
    SlowingIterator iterator(800.0f, 100.0f, 0.5f);
    iterator.Advance(0.2f);
    // 0.2 plus 0.05 makes 0.25, half the duration, so the value matches the half-time case.
    EXPECT_NEAR(iterator.Advance(0.05f), 800.0f - 700.0f * kSine45, 1e-3f);
    EXPECT_FALSE(iterator.IsFinished());
    // Reset returns the start value, clears the finished flag and keeps the duration.
    EXPECT_EQ(iterator.Reset(), 800.0f);
    EXPECT_FALSE(iterator.IsFinished());
    EXPECT_EQ(iterator.Duration(), 0.5f);
}

}  // namespace
