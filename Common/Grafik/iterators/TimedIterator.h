// Base of the value iterators: keeps the running time, which advances with
// the elapsed time. The iterators differ only in the value they give for it.
#pragma once

#include "Common/Grafik/iterators/IMathIterator.h"

namespace math::Iterator {

class TimedIterator : public IMathIterator<float> {
public:
    float Advance(float elapsed) override
    {
        runningTime += elapsed;
        return Value();
    }
    float Reset() override
    {
        runningTime = 0.0f;
        return Value();
    }
    bool IsFinished() const override { return runningTime >= duration; }

protected:
    explicit TimedIterator(float duration_) : IMathIterator<float>(duration_) {}

    // start while the running time is 0 or less, end once it reaches the
    // duration (at once for a duration of 0), and in between
    // start + (end - start) x shape(angle), the angle growing from 0 to a
    // quarter turn over the duration.
    float Eased(float start, float end, float (*shape)(float angle)) const;

    float runningTime = 0.0f;
};

}  // namespace math::Iterator
