/*
 * Supplies the shape 1 - cos(angle), which rises from 0 to 1 slowly at first.
 */
#include "Common/Grafik/iterators/AcceleratingIterator.h"

#include "Common/Grafik/math/FloatMath.h"

namespace math::Iterator {

float AcceleratingIterator::Value() const
{
    return Eased(start, end, [](float angle) { return 1.0f - CosF(angle); });
}

}  // namespace math::Iterator
