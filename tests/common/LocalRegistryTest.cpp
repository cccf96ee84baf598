#include "Common/LocalRegistry.h"
#include "Common/RegistryValue.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace {

struct Heard {
    uint32_t change;
    std::string key;
    std::string valueThen;  // what the store held for the key while it was told
    bool operator==(const Heard& other) const = default;
};

std::ostream& operator<<(std::ostream& out, const Heard& heard)
{
    return out << "(" << heard.change << ", " << heard.key << ", " << heard.valueThen << ")";
}

// Records what a store tells it.
class Recorder {
public:
    explicit Recorder(LocalRegistry& store) : store_(store) {}
    void OnChange(uint32_t change, const std::string& key)
    {
        heard.push_back({change, key, store_.HasVar(key) ? store_.GetVar(key) : "<absent>"});
    }
    LocalRegistry::Listener Listener() { return LocalRegistry::Listener::Bind(this, &Recorder::OnChange); }

    std::vector<Heard> heard;

private:
    LocalRegistry& store_;
};

struct ChangeCase {
    const char* name;
    std::function<void(LocalRegistry&)> change;
    std::vector<Heard> expected;
};

class Notifications : public ::testing::TestWithParam<ChangeCase> {};

// Every case starts from the keys a=1 and b=2.
TEST_P(Notifications, ListenersHearEachChangeAfterIt)
{
    LocalRegistry store;
    store.SetVar("a", "1");
    store.SetVar("b", "2");
    Recorder recorder(store);
    store.AddListener(recorder.Listener());
    GetParam().change(store);
    EXPECT_EQ(recorder.heard, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Notifications,
    ::testing::Values(
        ChangeCase{"AddNewKey", [](LocalRegistry& s) { s.SetVar("c", "3"); }, {{0, "c", "3"}}},
        ChangeCase{"SetExistingKey", [](LocalRegistry& s) { s.SetVar("a", "9"); }, {{1, "a", "9"}}},
        ChangeCase{"SetSameValue", [](LocalRegistry& s) { s.SetVar("a", "1"); }, {{1, "a", "1"}}},
        ChangeCase{"EmptyKey", [](LocalRegistry& s) { s.SetVar("", "x"); }, {{0, "", "x"}}},
        ChangeCase{"DeleteKey", [](LocalRegistry& s) { s.DeleteVar("a"); }, {{2, "a", "<absent>"}}},
        ChangeCase{"DeleteMissingKey", [](LocalRegistry& s) { s.DeleteVar("z"); }, {}},
        ChangeCase{"ClearTellsWhileValuesLast", [](LocalRegistry& s) { s.Clear(); },
                   {{2, "a", "1"}, {2, "b", "2"}}},
        ChangeCase{"TypedSetterOnNewKey", [](LocalRegistry& s) { s.SetVarI("n", -7); }, {{0, "n", "-7"}}},
        ChangeCase{"TypedSetterOnExistingKey", [](LocalRegistry& s) { s.SetVarU("a", 4294967295u); },
                   {{1, "a", "4294967295"}}},
        ChangeCase{"MergeTellsNothing",
                   [](LocalRegistry& s) {
                       LocalRegistry other;
                       other.SetVar("a", "x");
                       other.SetVar("m", "y");
                       s.Merge(other, true);
                   },
                   {}}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

TEST(LocalRegistryStore, TextAccess)
{
    LocalRegistry store;
    EXPECT_TRUE(store.IsEmpty());
    EXPECT_EQ(store.GetVar("missing"), "");
    EXPECT_FALSE(store.HasVar("missing"));
    store.SetVar("Gui.Language", "de");
    store.SetVar("gui.language", "en");  // keys are case-sensitive
    EXPECT_EQ(store.GetVar("Gui.Language"), "de");
    EXPECT_EQ(store.GetVar("gui.language"), "en");
    EXPECT_FALSE(store.IsEmpty());
    store.Clear();
    EXPECT_TRUE(store.IsEmpty());
    EXPECT_FALSE(store.HasVar("Gui.Language"));
}

TEST(LocalRegistryStore, TypedSettersWriteTheirText)
{
    LocalRegistry store;
    store.SetVarI("i", INT_MIN);
    store.SetVarL("l", int64_t{1} << 40);
    store.SetVarL("negative", INT64_MIN);
    store.SetVarU("u", 4000000000u);
    store.SetVarF("half", 0.5f);
    store.SetVarF("tenth", 0.1f);
    EXPECT_EQ(store.GetVar("i"), "-2147483648");
    EXPECT_EQ(store.GetVar("l"), "1099511627776");
    EXPECT_EQ(store.GetVar("negative"), "-9223372036854775808");
    EXPECT_EQ(store.GetVar("u"), "4000000000");
    EXPECT_EQ(store.GetVar("half"), "0.5");
    EXPECT_EQ(store.GetVar("tenth"), "0.100000001490116119384765625");
}

TEST(LocalRegistryStore, MergeKeepsOrOverwrites)
{
    LocalRegistry other;
    other.SetVar("a", "new");
    other.SetVar("b", "only there");
    LocalRegistry kept;
    kept.SetVar("a", "old");
    kept.Merge(other, false);
    EXPECT_EQ(kept.GetVar("a"), "old");
    EXPECT_EQ(kept.GetVar("b"), "only there");
    kept.Merge(other, true);
    EXPECT_EQ(kept.GetVar("a"), "new");
    kept.Merge(kept, true);
    EXPECT_EQ(kept.GetVar("a"), "new");
}

TEST(LocalRegistryListeners, AddedOnceRemovedEntirelyEmptySkipped)
{
    LocalRegistry store;
    Recorder recorder(store);
    store.AddListener(recorder.Listener());
    store.AddListener(recorder.Listener());
    store.AddListener(LocalRegistry::Listener());
    store.SetVar("k", "v");
    EXPECT_EQ(recorder.heard.size(), 1u);
    store.RemoveListener(recorder.Listener());
    store.SetVar("k", "w");
    EXPECT_EQ(recorder.heard.size(), 1u);
}

// A listener that removes another before its turn, or deletes and adds keys
// while Clear tells of deletions.
class Meddler {
public:
    Meddler(LocalRegistry& store, Recorder& other) : store_(store), other_(other) {}
    void RemoveOther(uint32_t, const std::string&) { store_.RemoveListener(other_.Listener()); }
    void EditDuringClear(uint32_t change, const std::string& key)
    {
        if (change == LocalRegistry::kKeyDeleted && key == "a") {
            store_.DeleteVar("b");
            store_.SetVar("c", "added");
        }
    }

private:
    LocalRegistry& store_;
    Recorder& other_;
};

TEST(LocalRegistryListeners, RemovedListenerIsNotCalledAfterItsRemoval)
{
    LocalRegistry store;
    Recorder recorder(store);
    Meddler meddler(store, recorder);
    store.AddListener(LocalRegistry::Listener::Bind(&meddler, &Meddler::RemoveOther));
    store.AddListener(recorder.Listener());
    store.SetVar("k", "v");
    EXPECT_TRUE(recorder.heard.empty());
}

TEST(LocalRegistryListeners, ClearTellsOfEveryKeyOnceWhileListenersEdit)
{
    LocalRegistry store;
    store.SetVar("a", "1");
    store.SetVar("b", "2");
    Recorder recorder(store);
    Meddler meddler(store, recorder);
    store.AddListener(LocalRegistry::Listener::Bind(&meddler, &Meddler::EditDuringClear));
    store.AddListener(recorder.Listener());
    store.Clear();
    const std::vector<Heard> expected = {{2, "b", "<absent>"}, {0, "c", "added"}, {2, "a", "1"}, {2, "c", "added"}};
    EXPECT_EQ(recorder.heard, expected);
    EXPECT_TRUE(store.IsEmpty());
}

struct ProxyCase {
    const char* name;
    const char* start;
    std::function<void(RegistryValue&)> change;
    const char* expected;
};

class Proxy : public ::testing::TestWithParam<ProxyCase> {};

TEST_P(Proxy, ChangesTheTextOfItsKey)
{
    LocalRegistry store;
    RegistryValue value(&store, "v", GetParam().start);
    GetParam().change(value);
    EXPECT_EQ(store.GetVar("v"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Proxy,
    ::testing::Values(
        ProxyCase{"SetText", "x", [](RegistryValue& v) { v = std::string("text"); }, "text"},
        ProxyCase{"AppendText", "ab", [](RegistryValue& v) { v += std::string("cd"); }, "abcd"},
        ProxyCase{"SetFloat", "", [](RegistryValue& v) { v = 1.5f; }, "1.500000"},
        ProxyCase{"AddFloat", "1.25", [](RegistryValue& v) { v += 0.5f; }, "1.750000"},
        ProxyCase{"SubtractFloat", "1", [](RegistryValue& v) { v -= 0.25f; }, "0.750000"},
        ProxyCase{"MultiplyFloat", "3", [](RegistryValue& v) { v *= 0.5f; }, "1.500000"},
        ProxyCase{"DivideFloatByZero", "1", [](RegistryValue& v) { v /= 0.0f; }, "inf"},
        ProxyCase{"SetInt", "", [](RegistryValue& v) { v = int32_t{-12}; }, "-12"},
        ProxyCase{"AddInt", "40", [](RegistryValue& v) { v += int32_t{2}; }, "42"},
        ProxyCase{"AddIntWraps", "2147483647", [](RegistryValue& v) { v += int32_t{1}; }, "-2147483648"},
        ProxyCase{"SubtractInt", "5x", [](RegistryValue& v) { v -= int32_t{7}; }, "-2"},
        ProxyCase{"MultiplyInt", "6", [](RegistryValue& v) { v *= int32_t{7}; }, "42"},
        ProxyCase{"DivideInt", "-7", [](RegistryValue& v) { v /= int32_t{2}; }, "-3"},
        ProxyCase{"DivideIntByZeroKeepsTheText", "7", [](RegistryValue& v) { v /= int32_t{0}; }, "7"},
        ProxyCase{"DivideSmallestIntByMinusOneWraps", "-2147483648", [](RegistryValue& v) { v /= int32_t{-1}; },
                  "-2147483648"},
        ProxyCase{"PrefixIncrement", "7", [](RegistryValue& v) { ++v; }, "8"},
        ProxyCase{"PrefixDecrementOfText", "abc", [](RegistryValue& v) { --v; }, "-1"}),
    [](const ::testing::TestParamInfo<ProxyCase>& info) { return std::string(info.param.name); });

TEST(ProxyValue, PostfixCopyKeepsTheTextBeforeTheChange)
{
    LocalRegistry store;
    RegistryValue value(&store, "count", "7");
    const RegistryValue before = value++;
    EXPECT_EQ(before.ToInt(), 7);
    EXPECT_EQ(before.ToString(), "7");
    EXPECT_EQ(value.ToInt(), 8);
    EXPECT_EQ(store.GetVar("count"), "8");
    const RegistryValue earlier = value--;
    EXPECT_EQ(earlier.ToFloat(), 8.0f);
    EXPECT_EQ(store.GetVar("count"), "7");
}

TEST(ProxyValue, WritesAreHeardByListeners)
{
    LocalRegistry store;
    Recorder recorder(store);
    store.AddListener(recorder.Listener());
    RegistryValue value(&store, "k", "1");
    value += int32_t{1};
    const std::vector<Heard> expected = {{0, "k", "1"}, {1, "k", "2"}};
    EXPECT_EQ(recorder.heard, expected);
}

}  // namespace
