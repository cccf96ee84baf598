// Random adds, removes, remove-alls and nested sends made by listeners while
// they are being called, checked step by step against a model that states the
// rules of the listener list directly: during a delivery nothing changes, a
// listener whose removal was asked for is not called again, and when the
// outermost send ends the removals and the additions (the last request for a
// listener holds) take effect.
#include "Common/events/EventListener.h"
#include "Common/events/EventProducer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kListenerCount = 5;
constexpr int kMaxDepth = 4;

enum class Request { Add, Remove, RemoveAll };

struct RequestRecord {
    Request request;
    int who;  // unused for RemoveAll
};

class ListModel {
public:
    void Add(int who)
    {
        if (depth_ > 0) {
            requests_.push_back({Request::Add, who});
        } else if (!Listed(who)) {
            listed_.push_back(who);
        }
    }
    void Remove(int who)
    {
        if (depth_ > 0) {
            requests_.push_back({Request::Remove, who});
        } else {
            listed_.erase(std::remove(listed_.begin(), listed_.end(), who), listed_.end());
        }
    }
    void RemoveAll()
    {
        if (depth_ > 0) {
            requests_.push_back({Request::RemoveAll, -1});
        } else {
            listed_.clear();
        }
    }

    void BeginDelivery() { ++depth_; }
    void EndDelivery()
    {
        if (--depth_ > 0) {
            return;
        }
        std::vector<int> next;
        for (int who : listed_) {
            if (!Leaving(who)) {
                next.push_back(who);
            }
        }
        // A listener that was not listed joins when its last request was an
        // addition, in the order of the first addition after its last removal.
        std::vector<std::pair<size_t, int>> joining;
        for (int who = 0; who < kListenerCount; ++who) {
            if (Listed(who)) {
                continue;
            }
            bool joins = false;
            size_t since = 0;
            for (size_t i = 0; i < requests_.size(); ++i) {
                if (requests_[i].who != who) {
                    continue;
                }
                if (requests_[i].request == Request::Remove) {
                    joins = false;
                } else if (!joins) {
                    joins = true;
                    since = i;
                }
            }
            if (joins) {
                joining.push_back({since, who});
            }
        }
        std::sort(joining.begin(), joining.end());
        for (const auto& entry : joining) {
            next.push_back(entry.second);
        }
        listed_ = next;
        requests_.clear();
    }

    // A listed listener leaves once any removal naming it, or a remove-all, was asked for.
    bool Leaving(int who) const
    {
        for (const RequestRecord& record : requests_) {
            if (record.request == Request::RemoveAll || (record.request == Request::Remove && record.who == who)) {
                return true;
            }
        }
        return false;
    }
    bool Listed(int who) const { return std::find(listed_.begin(), listed_.end(), who) != listed_.end(); }
    const std::vector<int>& ListedInOrder() const { return listed_; }

private:
    std::vector<int> listed_;
    std::vector<RequestRecord> requests_;
    int depth_ = 0;
};

class Harness;

class RandomListener : public EventListener<int> {
public:
    RandomListener(Harness* harness, int who) : harness_(harness), who_(who) {}
    bool ProcessEvent(const int& event) override;

private:
    Harness* harness_;
    int who_;
};

class Harness {
public:
    explicit Harness(unsigned seed) : random_(seed)
    {
        for (int who = 0; who < kListenerCount; ++who) {
            listeners_.push_back(std::make_unique<RandomListener>(this, who));
        }
    }

    static bool Handles(int who, int event) { return (who * 7 + event) % 3 == 0; }

    void RandomStep(bool insideDelivery)
    {
        const int who = Pick(kListenerCount);
        switch (Pick(insideDelivery ? 20 : 10)) {
        case 0:
        case 1:
        case 2:
        case 3:
            producer_.AddListener(listeners_[who].get());
            model_.Add(who);
            break;
        case 4:
        case 5:
        case 6:
            producer_.RemoveListener(listeners_[who].get());
            model_.Remove(who);
            break;
        case 7:
            producer_.RemoveAllListeners();
            model_.RemoveAll();
            break;
        case 8:
        case 9:
            if (static_cast<int>(walks_.size()) < kMaxDepth) {
                Send(Pick(100));
            }
            break;
        default: break;
        }
    }

    void Send(int event)
    {
        model_.BeginDelivery();
        walks_.push_back({0, false});
        const bool handled = producer_.SendEvent(event);
        Walk& walk = walks_.back();
        EXPECT_EQ(NextExpected(walk), -1) << "a listener that should have been called was skipped";
        EXPECT_EQ(handled, walk.handled);
        walks_.pop_back();
        model_.EndDelivery();
    }

    // Checks that `who` is the listener the model expects next in the innermost walk.
    void Called(int who, int event)
    {
        ASSERT_FALSE(walks_.empty()) << "called outside a send";
        Walk& walk = walks_.back();
        const int expected = NextExpected(walk);
        ASSERT_EQ(who, expected);
        ++walk.position;
        if (Handles(who, event)) {
            walk.handled = true;
        }
        if (actionsEnabled_) {
            const int steps = Pick(3);
            for (int i = 0; i < steps; ++i) {
                RandomStep(true);
            }
        }
    }

    void DisableActions() { actionsEnabled_ = false; }
    const ListModel& Model() const { return model_; }

private:
    struct Walk {
        size_t position;
        bool handled;
    };

    int NextExpected(Walk& walk) const
    {
        const std::vector<int>& listed = model_.ListedInOrder();
        while (walk.position < listed.size() && model_.Leaving(listed[walk.position])) {
            ++walk.position;
        }
        return walk.position < listed.size() ? listed[walk.position] : -1;
    }

    int Pick(int count) { return static_cast<int>(random_() % static_cast<unsigned>(count)); }

    std::mt19937 random_;
    std::vector<std::unique_ptr<RandomListener>> listeners_;
    EventProducer<int> producer_;
    ListModel model_;
    std::vector<Walk> walks_;
    bool actionsEnabled_ = true;
};

bool RandomListener::ProcessEvent(const int& event)
{
    harness_->Called(who_, event);
    return Harness::Handles(who_, event);
}

TEST(EventProducerModelTest, RandomChangesDuringSendsMatchTheModel)
{
    for (unsigned seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        Harness harness(seed);
        for (int step = 0; step < 300; ++step) {
            harness.RandomStep(false);
            if (::testing::Test::HasFatalFailure()) {
                return;
            }
        }
        // The final list, read by one send without actions.
        harness.DisableActions();
        harness.Send(0);
    }
}

}  // namespace
