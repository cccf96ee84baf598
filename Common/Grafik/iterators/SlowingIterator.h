// Eases from a start value to an end value over its duration, fast at first
// and slowing toward the end (a quarter sine wave).
#pragma once

#include "Common/Grafik/iterators/TimedIterator.h"

namespace math::Iterator {

class SlowingIterator : public TimedIterator {
public:
    SlowingIterator(float start_, float end_, float duration_) : TimedIterator(duration_), start(start_), end(end_) {}

    float Value() const override;

private:
    float start;
    float end;
};

}  // namespace math::Iterator
