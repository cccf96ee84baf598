// The members of an event list (listener pointers or handler delegates) in
// registration order. While the list is delivering an event, additions and
// removals are kept aside and applied when the outermost delivery ends, so a
// walk, nested or not, always runs over an unchanged list; a member whose
// removal is waiting is passed over by every walk from then on.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

template <typename Member>
class DeferredMemberList {
public:
    // Ignored when the member is listed already (also when its removal is
    // waiting: it leaves at the end of the delivery) or its addition is waiting.
    void Add(const Member& member)
    {
        if (Contains(members_, member)) {
            return;
        }
        if (depth_ == 0) {
            members_.push_back(member);
        } else if (!Contains(additions_, member)) {
            additions_.push_back(member);
        }
    }

    // During a delivery a removal also withdraws a waiting addition, so the
    // last request made for a member is the one that holds.
    void Remove(const Member& member)
    {
        if (depth_ == 0) {
            const auto found = std::find(members_.begin(), members_.end(), member);
            if (found != members_.end()) {
                members_.erase(found);
            }
            return;
        }
        additions_.erase(std::remove(additions_.begin(), additions_.end(), member), additions_.end());
        if (Contains(members_, member) && !Contains(removals_, member)) {
            removals_.push_back(member);
        }
    }

    // During a delivery every listed member leaves, so no walk calls any of them
    // again; waiting additions still join.
    void RemoveAll()
    {
        if (depth_ == 0) {
            members_.clear();
        } else {
            removals_ = members_;
        }
    }

    void BeginDelivery() { ++depth_; }

    void EndDelivery()
    {
        if (--depth_ > 0) {
            return;
        }
        for (const Member& member : additions_) {
            members_.push_back(member);
        }
        additions_.clear();
        for (const Member& member : removals_) {
            members_.erase(std::remove(members_.begin(), members_.end(), member), members_.end());
        }
        removals_.clear();
    }

    size_t Count() const { return members_.size(); }
    const Member& At(size_t index) const { return members_[index]; }
    bool IsLeaving(const Member& member) const { return Contains(removals_, member); }

private:
    static bool Contains(const std::vector<Member>& list, const Member& member)
    {
        return std::find(list.begin(), list.end(), member) != list.end();
    }

    std::vector<Member> members_;
    std::vector<Member> additions_;
    std::vector<Member> removals_;
    int depth_ = 0;
};
