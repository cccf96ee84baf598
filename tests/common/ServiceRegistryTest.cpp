/*
 * Tests the process-wide service registry through recording fakes. Each RecordingService appends
 * its callbacks to a shared Log. Each ListenerRecorder appends the listener calls with their kind,
 * name and text, so a test compares the full order of calls in one vector. Kind 1 marks a
 * registration, 2 a removal and 3 a notification. Some tests change the registry from inside
 * callbacks to check re-entry, and a CopyDataSink captures the error lines the registry logs.
 */
#include "Common/services/Environment.h"
#include "Common/services/Service.h"

#include "CopyDataSink.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;
using Osk::IEnvironment;
using Osk::IService;
using Osk::Service::Environment;

// Logs every call it receives as "<label>.<operation>(<arguments>)".
class RecordingService : public Osk::Service::Service {
public:
    RecordingService(std::string label, Log* log) : label_(std::move(label)), log_(log) {}

    // The returned answer becomes the result of the NotifyService call that reached this service.
    bool ProcessNotification(const std::string& message, IService* sender) override
    {
        Record("ProcessNotification(" + message + ")");
        return answer;
    }
    void ServiceAdded(const std::string& name, IService* service) override
    {
        Record("ServiceAdded(" + name + ")");
        if (onAdded) {
            // Runs while the registry is still telling services about a newcomer, so a test can
            // change the registry in the middle of that loop.
            onAdded(name);
        }
    }
    void ServiceRemoved(const std::string& name, IService* service) override
    {
        // Still registered while the others are told.
        Record("ServiceRemoved(" + name +
               std::string(Environment::Instance().GetService(name) == service ? ",listed)" : ",gone)"));
    }
    void OnRegistered() override { Record("OnRegistered"); }
    // Logs whether the environment is still set, which shows the registry calls OnUnregistered
    // before clearing it.
    void OnUnregistered() override { Record(std::string("OnUnregistered") + (HasEnvironment() ? "(set)" : "(null)")); }
    void SetEnvironment(IEnvironment* registry) override
    {
        Record(std::string("SetEnvironment") + (registry != nullptr ? "(set)" : "(null)"));
        // The base call stores the pointer that HasEnvironment reads.
        Service::SetEnvironment(registry);
    }

    bool HasEnvironment() const { return environment != nullptr; }

    bool answer = false;
    std::function<void(const std::string&)> onAdded;

private:
    void Record(const std::string& call) { log_->push_back(label_ + "." + call); }

    std::string label_;
    Log* log_;
};

class ListenerRecorder {
public:
    ListenerRecorder(std::string label, Log* log) : label_(std::move(label)), log_(log) {}

    void OnChange(uint32_t kind, const std::string& name, const std::string& text, IService* service)
    {
        log_->push_back(label_ + "(" + std::to_string(kind) + "," + name + "," + text + ")");
        // Kept so a test can check which service a change was reported for.
        lastService = service;
        if (onCall) {
            onCall();
        }
    }
    // Tests remove listeners with a fresh delegate bound to the same object and method, and the
    // registry matches it to the one added earlier.
    IEnvironment::Listener Delegate() { return IEnvironment::Listener::Bind(this, &ListenerRecorder::OnChange); }

    IService* lastService = nullptr;
    std::function<void()> onCall;

private:
    std::string label_;
    Log* log_;
};

// Works on the process's one registry and leaves it as it found it: every
// name a test uses is removed when the test ends, before its services go.
class ServiceRegistryTest : public ::testing::Test {
protected:
    // Runs before the members are destroyed, so no name in the registry outlives the service it
    // points to. Names that were never registered are skipped without effect.
    ~ServiceRegistryTest() override
    {
        for (const char* name : {"a", "b", "c", "GUI", "AssetLoader"}) {
            registry.RemoveService(name);
        }
        for (ListenerRecorder* listener : {&first, &second}) {
            registry.RemoveListener(listener->Delegate());
        }
        // Clears the empty listener that one test adds.
        registry.RemoveListener(IEnvironment::Listener());
    }

    Environment& registry = Environment::Instance();
    Log log;
    RecordingService serviceA{"A", &log};
    RecordingService serviceB{"B", &log};
    RecordingService serviceC{"C", &log};
    RecordingService gui{"GUI", &log};
    RecordingService loader{"AssetLoader", &log};
    ListenerRecorder first{"L1", &log};
    ListenerRecorder second{"L2", &log};
};

TEST_F(ServiceRegistryTest, RegistrationTellsTheNewcomerThenEarlierServicesThenListeners)
{
    registry.AddListener(first.Delegate());
    registry.SetService("a", &serviceA);
    registry.SetService("b", &serviceB);
    // Each service gets its environment before OnRegistered, and the earlier service A learns of B
    // only after B's own calls. Listeners come last, with kind 1 and empty text.
    EXPECT_EQ(log, (Log{"A.SetEnvironment(set)", "A.OnRegistered", "L1(1,a,)", "B.SetEnvironment(set)",
                        "B.OnRegistered", "A.ServiceAdded(b)", "L1(1,b,)"}));
    EXPECT_EQ(first.lastService, &serviceB);
    EXPECT_EQ(registry.GetService("a"), &serviceA);
    EXPECT_EQ(registry.GetService("A"), nullptr);  // names are case-sensitive
    EXPECT_EQ(registry.GetService("missing"), nullptr);
}

TEST_F(ServiceRegistryTest, SecondRegistrationOfANameIsRefusedWithALogLine)
{
    registry.SetService("a", &serviceA);
    log.clear();
    // The viewer receives what the registry logs while the viewer exists, so only the refused
    // registration's line is seen.
    testsupport::CopyDataSink viewer("Tracewell V2");
    registry.SetService("a", &serviceB);
    EXPECT_TRUE(log.empty());  // B is told nothing, not even its environment
    EXPECT_EQ(registry.GetService("a"), &serviceA);
    ASSERT_EQ(viewer.Received().size(), 1u);
    EXPECT_EQ(viewer.Received()[0].text, "IEnvironment::SetService Service a already registered!\n");
}

TEST_F(ServiceRegistryTest, RemovalTellsTheServiceFirstAndTheOthersBeforeTheEntryGoes)
{
    registry.SetService("a", &serviceA);
    registry.SetService("b", &serviceB);
    registry.SetService("c", &serviceC);
    registry.AddListener(first.Delegate());
    log.clear();
    registry.RemoveService("b");
    // OnUnregistered runs while the environment is still set, and the environment is cleared
    // before the others are told. The listener, with kind 2, comes last.
    EXPECT_EQ(log, (Log{"B.OnUnregistered(set)", "B.SetEnvironment(null)", "A.ServiceRemoved(b,listed)",
                        "C.ServiceRemoved(b,listed)", "L1(2,b,)"}));
    EXPECT_EQ(first.lastService, &serviceB);
    EXPECT_EQ(registry.GetService("b"), nullptr);
    log.clear();
    registry.RemoveService("b");  // unknown now: nothing at all
    EXPECT_TRUE(log.empty());
}

TEST_F(ServiceRegistryTest, ServiceUnderTwoNames)
{
    registry.SetService("b", &serviceA);
    registry.SetService("a", &serviceA);
    // ServiceName returns the first name in order that maps to the service, and the empty string
    // for a service that is not registered.
    EXPECT_EQ(registry.ServiceName(&serviceA), "a");  // first in name order
    EXPECT_EQ(registry.ServiceName(&serviceB), "");
    registry.RemoveService("a");
    EXPECT_EQ(registry.GetService("b"), &serviceA);
    // Removing either name clears the service's environment, even though "b" still maps to it.
    EXPECT_FALSE(serviceA.HasEnvironment());
    EXPECT_EQ(registry.ServiceName(&serviceA), "b");
}

TEST_F(ServiceRegistryTest, NotificationReachesTheTargetByNameAndThenTheListeners)
{
    gui.answer = true;
    registry.SetService("GUI", &gui);
    registry.SetService("AssetLoader", &loader);
    registry.AddListener(first.Delegate());
    log.clear();
    // The target receives the message prefixed with the sender's registered name and a dot, and
    // its answer is passed back to the caller.
    EXPECT_TRUE(loader.NotifyService("GUI", "AssetsLoaded"));
    EXPECT_EQ(log, (Log{"GUI.ProcessNotification(AssetLoader.AssetsLoaded)", "L1(3,GUI,AssetsLoaded)"}));
    EXPECT_EQ(first.lastService, &gui);

    log.clear();
    gui.answer = false;
    EXPECT_FALSE(registry.NotifyService("AssetLoader", "Hello", &serviceC));  // an unregistered sender
    // A sender with no registered name leaves the prefix empty, which gives ".Hello".
    EXPECT_EQ(log, (Log{"AssetLoader.ProcessNotification(.Hello)", "L1(3,AssetLoader,Hello)"}));
}

TEST_F(ServiceRegistryTest, NotifyingAnUnknownServiceFailsWithALogLine)
{
    registry.SetService("a", &serviceA);
    registry.AddListener(first.Delegate());
    log.clear();
    testsupport::CopyDataSink viewer("Tracewell V2");
    EXPECT_FALSE(serviceA.NotifyService("nobody", "x"));
    // Neither a service nor a listener is called for an unknown target.
    EXPECT_TRUE(log.empty());
    ASSERT_EQ(viewer.Received().size(), 1u);
    EXPECT_EQ(viewer.Received()[0].text, "IEnvironment::NotifyService Service nobody unknown!\n");
}

TEST_F(ServiceRegistryTest, ServiceWithoutRegistrySendsNothing)
{
    serviceA.answer = true;
    registry.SetService("a", &serviceA);
    EXPECT_FALSE(serviceB.NotifyService("a", "x"));  // never registered
    registry.SetService("b", &serviceB);
    registry.SetService("c", &serviceB);
    registry.RemoveService("c");  // the other name stays, the registry pointer goes
    log.clear();
    // With its environment cleared, B's call fails before it reaches A, so A's answer of true is
    // never returned.
    EXPECT_FALSE(serviceB.NotifyService("a", "x"));
    EXPECT_TRUE(log.empty());
}

TEST_F(ServiceRegistryTest, LongNotificationIsCutToTheMessageBuffer)
{
    registry.SetService("a", &serviceA);
    registry.SetService("b", &serviceB);
    log.clear();
    serviceB.NotifyService("a", std::string(3000, 'x'));
    ASSERT_EQ(log.size(), 1u);
    // The prefix "b." plus 2045 characters makes 2047, so the composed notification is capped at
    // that length.
    const std::string expected = "A.ProcessNotification(b." + std::string(2045, 'x') + ")";
    EXPECT_EQ(log[0], expected);
}

TEST_F(ServiceRegistryTest, ListenersAreCalledOnceEachInOrderAndEmptyOnesNever)
{
    registry.AddListener(first.Delegate());
    registry.AddListener(IEnvironment::Listener());
    registry.AddListener(second.Delegate());
    registry.AddListener(first.Delegate());
    registry.SetService("a", &serviceA);
    registry.RemoveListener(first.Delegate());
    registry.RemoveService("a");
    // The duplicate of first is called once and the empty listener never. One RemoveListener takes
    // first out entirely, so only L2 hears the removal.
    EXPECT_EQ(log, (Log{"A.SetEnvironment(set)", "A.OnRegistered", "L1(1,a,)", "L2(1,a,)", "A.OnUnregistered(set)",
                        "A.SetEnvironment(null)", "L2(2,a,)"}));
}

TEST_F(ServiceRegistryTest, ListenerRemovingAnotherDuringACallStopsItsCall)
{
    registry.AddListener(first.Delegate());
    registry.AddListener(second.Delegate());
    first.onCall = [this] { registry.RemoveListener(second.Delegate()); };
    // NotifyListeners can be called directly. First's callback removes second before its turn, so
    // that round skips second.
    registry.NotifyListeners(3, "x", "y", nullptr);
    EXPECT_EQ(log, (Log{"L1(3,x,y)"}));
}

TEST_F(ServiceRegistryTest, ServiceRemovedWhileOthersAreToldIsNotToldAnyMore)
{
    registry.SetService("a", &serviceA);
    registry.SetService("b", &serviceB);
    // Removing B inside A's ServiceAdded callback stops the loop from telling B about C, while the
    // removal itself is still reported in full.
    serviceA.onAdded = [this](const std::string& name) { registry.RemoveService("b"); };
    log.clear();
    registry.SetService("c", &serviceC);
    EXPECT_EQ(log, (Log{"C.SetEnvironment(set)", "C.OnRegistered", "A.ServiceAdded(c)", "B.OnUnregistered(set)",
                        "B.SetEnvironment(null)", "A.ServiceRemoved(b,listed)", "C.ServiceRemoved(b,listed)"}));
}

}  // namespace
