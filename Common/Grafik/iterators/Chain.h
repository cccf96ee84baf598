// Plays value iterators one after another, optionally looping, against a play
// position that the owner keeps. Copies of a chain share its iterators: each
// entry holds its iterator through a counted holder.
#pragma once

#include "Common/Grafik/iterators/IMathIterator.h"
#include "Common/core/RefCountObject.h"
#include "Common/core/RefPtr.h"

#include <cstdint>
#include <vector>

namespace math::Iterator {

class Chain {
public:
    // The current entry and the time spent in it.
    struct Position {
        uint32_t index = 0;
        float time = 0.0f;
    };

    // Owns one iterator and deletes it with itself.
    class tIteratorEntryImpl : public Osk::CRefCountObject {
    public:
        explicit tIteratorEntryImpl(IMathIterator<float>* iterator_) : iterator(iterator_) {}
        ~tIteratorEntryImpl() override { delete iterator; }
        tIteratorEntryImpl(const tIteratorEntryImpl&) = delete;
        tIteratorEntryImpl& operator=(const tIteratorEntryImpl&) = delete;

        IMathIterator<float>* const iterator;
    };

    struct Entry {
        // Given with the entry; playing does not read them.
        float startTime = 0.0f;
        float endTime = 0.0f;
        RefPtr<tIteratorEntryImpl> holder;
    };

    Chain() = default;

    // Appends an entry that takes ownership of the iterator. A null iterator
    // is not added.
    void Add(IMathIterator<float>* iterator, float startTime, float endTime);
    void SetLoop(bool loop_) { loop = loop_; }

    void Reset(Position& position) const;
    // The value at the position; past the last entry, the last entry's end value.
    float Value(const Position& position) const;
    // Moves the position on by elapsed seconds. True when all of it was used,
    // false when the chain ran out first.
    bool Advance(Position& position, float elapsed) const;
    bool IsFinished(const Position& position) const;

private:
    IMathIterator<float>& IteratorAt(uint32_t index) const { return *entries[index].holder->iterator; }

    std::vector<Entry> entries;
    bool loop = false;
};

}  // namespace math::Iterator
