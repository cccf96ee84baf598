// Eases from a start value to an end value over its duration, slow at first
// and speeding up toward the end (a quarter cosine wave).
#pragma once

#include "Common/Grafik/iterators/TimedIterator.h"

namespace math::Iterator {

class AcceleratingIterator : public TimedIterator {
public:
    AcceleratingIterator(float start_, float end_, float duration_) : TimedIterator(duration_), start(start_), end(end_)
    {}

    float Value() const override;

private:
    float start;
    float end;
};

}  // namespace math::Iterator
