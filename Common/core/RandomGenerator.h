// The project's one random generator. Every random number of the game and of
// the geometry helpers comes from the process-wide instance behind Osk::rand;
// the C library's rand is never used. The generator is never seeded, so every
// run draws the same sequence.
#pragma once

#include <cstdint>

namespace Osk {

class RandomGenerator {
public:
    // A value from 0 to 32767: bits 16 to 30 of the next state.
    int Next()
    {
        state = state * 214013u + 2531011u;
        return static_cast<int>((state >> 16) & 0x7FFFu);
    }

    // Back to the state a new generator has, so that tests can replay the
    // sequence from its start.
    void Reset() { state = 1; }

    // The generator behind Osk::rand, created on first use.
    static RandomGenerator& Process();

private:
    uint32_t state = 1;
};

// The next value of the process-wide generator, 0 to 32767.
int rand();

}  // namespace Osk
