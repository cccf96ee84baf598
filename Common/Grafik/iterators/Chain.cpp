#include "Common/Grafik/iterators/Chain.h"

#include <cstddef>

namespace math::Iterator {

void Chain::Add(IMathIterator<float>* iterator, float startTime, float endTime)
{
    if (iterator == nullptr) {
        return;
    }
    entries.push_back(Entry{startTime, endTime, RefPtr<tIteratorEntryImpl>(new tIteratorEntryImpl(iterator))});
}

void Chain::Reset(Position& position) const
{
    position.index = 0;
    position.time = 0.0f;
}

float Chain::Value(const Position& position) const
{
    if (entries.empty()) {
        return 0.0f;
    }
    if (position.index < entries.size()) {
        IMathIterator<float>& iterator = IteratorAt(position.index);
        iterator.Reset();
        return iterator.Advance(position.time);
    }
    IMathIterator<float>& last = IteratorAt(static_cast<uint32_t>(entries.size() - 1));
    last.Reset();
    return last.Advance(last.Duration());
}

bool Chain::Advance(Position& position, float elapsed) const
{
    const size_t count = entries.size();
    // A looping chain whose entries take no time (or too little to change the
    // remaining time) would go round forever; after a whole round that left
    // the remaining time as it was, the rest is spent where the chain stands.
    size_t completedThisRound = 0;
    float elapsedAtRoundStart = elapsed;
    while (elapsed > 0.0f) {
        if (position.index >= count) {
            return false;
        }
        const float duration = IteratorAt(position.index).Duration();
        if (duration <= position.time + elapsed) {
            elapsed -= duration - position.time;
            position.index += 1;
            position.time = 0.0f;
            if (loop && position.index >= count) {
                position.index = 0;
            }
            if (loop && ++completedThisRound == count) {
                if (!(elapsed < elapsedAtRoundStart)) {
                    return true;
                }
                completedThisRound = 0;
                elapsedAtRoundStart = elapsed;
            }
        } else {
            position.time += elapsed;
            elapsed = 0.0f;
        }
        // Value does not rely on it, but the current iterator is kept at the
        // position; past the last entry there is none.
        if (position.index < count) {
            IMathIterator<float>& iterator = IteratorAt(position.index);
            iterator.Reset();
            iterator.Advance(position.time);
        }
    }
    return true;
}

bool Chain::IsFinished(const Position& position) const
{
    if (entries.empty()) {
        return true;
    }
    if (loop) {
        return false;
    }
    return position.index >= entries.size();
}

}  // namespace math::Iterator
