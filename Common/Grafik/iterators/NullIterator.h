// Holds one value for its duration: the pauses of an iterator chain.
#pragma once

#include "Common/Grafik/iterators/TimedIterator.h"

namespace math::Iterator {

class NullIterator : public TimedIterator {
public:
    NullIterator(float value_, float duration_) : TimedIterator(duration_), value(value_) {}

    float Value() const override { return value; }

private:
    float value;
};

}  // namespace math::Iterator
