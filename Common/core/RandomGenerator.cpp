/*
 * Holds the process-wide generator behind Osk::rand in a function-local static.
 */
#include "Common/core/RandomGenerator.h"

namespace Osk {

RandomGenerator& RandomGenerator::Process()
{
    static RandomGenerator generator;
    return generator;
}

int rand() { return RandomGenerator::Process().Next(); }

}  // namespace Osk
