/*
 * Clamps the running time to start or end, then scales the shaped fraction between the two.
 */
#include "Common/Grafik/iterators/TimedIterator.h"

#include "Common/Grafik/math/FloatMath.h"

namespace math::Iterator {

float TimedIterator::Eased(float start, float end, float (*shape)(float angle)) const
{
    if (duration <= runningTime) {
        return end;
    }
    if (runningTime <= 0.0f) {
        return start;
    }
    // Half the duration gives the angle kPi/4.
    const float angle = runningTime / duration * kPi * 0.5f;
    return start + (end - start) * shape(angle);
}

}  // namespace math::Iterator
