/*
 * Pins the sequence a newly constructed generator yields, and checks that Osk::rand draws from the
 * one process-wide generator.
 */
#include "Common/core/RandomGenerator.h"

#include <gtest/gtest.h>

namespace {

TEST(RandomGeneratorTest, FirstValuesFromStateOne)
{
    Osk::RandomGenerator generator;
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    for (const int value : expected) {
        EXPECT_EQ(generator.Next(), value);
    }
}

TEST(RandomGeneratorTest, RandDrawsFromTheOneProcessGenerator)
{
    // A value copy of that state gives the same draws only if rand advances the same state.
    Osk::RandomGenerator copy = Osk::RandomGenerator::Process();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Osk::rand(), copy.Next());
    }
}

}  // namespace
