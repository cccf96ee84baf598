/*
 * Tests LocalRegistry, a string-keyed store of text values, through its text and typed accessors,
 * its change listeners, the RegistryValue proxy, and its binary, line-text and XML file forms.
 * Recorder is bound as a listener, and on each call it notes the change code, the key and what the
 * store holds for that key right then, so the tests can tell whether a change was applied before
 * listeners heard of it. Parameter tables drive the notification, typed getter, proxy and
 * damaged-binary cases. The file tests save into a TempFolder and load back, and Entries compares
 * stores key by key in the order the binary form writes them.
 */
#include "Common/settings/LocalRegistry.h"
#include "Common/io/MemoryStream.h"
#include "Common/settings/RegistryValue.h"

#include "HexBytes.h"
#include "LogCapture.h"
#include "TempFolder.h"

#include "win32/layer.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace {

// One notification as Recorder saw it; the change codes seen here are 0 for a new key, 1 for a
// write to an existing key and 2 for a deletion.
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
        // Reading the store inside the callback records "<absent>" for a key that is already gone,
        // which shows whether removal comes before or after the notice.
        heard.push_back({change, key, store_.HasVar(key) ? store_.GetVar(key) : "<absent>"});
    }
    // Each call builds a fresh binding to the same object and method. The listener tests rely on
    // such bindings matching, so a second add is ignored and RemoveListener with a new binding
    // takes out the first one.
    LocalRegistry::Listener Listener() { return LocalRegistry::Listener::Bind(this, &Recorder::OnChange); }

    std::vector<Heard> heard;

private:
    LocalRegistry& store_;
};

// One notification case: a name for the test, an edit made to the store, and the notifications
// Recorder must hear from it.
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
    // The listener is added after the two starting keys are set, so only the case's own edit is
    // heard.
    store.AddListener(recorder.Listener());
    GetParam().change(store);
    EXPECT_EQ(recorder.heard, GetParam().expected);
}

// Writing the value a key already holds is still told as a change, deleting a missing key tells
// nothing, and AddVarI of 5 on b=2 is heard with the new text 7.
INSTANTIATE_TEST_SUITE_P(
    Table, Notifications,
    ::testing::Values(
        ChangeCase{"AddNewKey", [](LocalRegistry& s) { s.SetVar("c", "3"); }, {{0, "c", "3"}}},
        ChangeCase{"SetExistingKey", [](LocalRegistry& s) { s.SetVar("a", "9"); }, {{1, "a", "9"}}},
        ChangeCase{"SetSameValue", [](LocalRegistry& s) { s.SetVar("a", "1"); }, {{1, "a", "1"}}},
        ChangeCase{"EmptyKey", [](LocalRegistry& s) { s.SetVar("", "x"); }, {{0, "", "x"}}},
        ChangeCase{"DeleteKey", [](LocalRegistry& s) { s.DeleteVar("a"); }, {{2, "a", "<absent>"}}},
        ChangeCase{"DeleteMissingKey", [](LocalRegistry& s) { s.DeleteVar("z"); }, {}},
        ChangeCase{"ClearTellsWhileValuesLast", [](LocalRegistry& s) { s.Clear(); }, {{2, "a", "1"}, {2, "b", "2"}}},
        ChangeCase{"AddOnMissingKeyCreatesIt", [](LocalRegistry& s) { s.AddVarI("n", 5); }, {{0, "n", "5"}}},
        ChangeCase{"AddOnExistingKey", [](LocalRegistry& s) { s.AddVarI("b", 5); }, {{1, "b", "7"}}},
        ChangeCase{"TypedSetterOnNewKey", [](LocalRegistry& s) { s.SetVarI("n", -7); }, {{0, "n", "-7"}}},
        ChangeCase{"TypedSetterOnExistingKey",
                   [](LocalRegistry& s) { s.SetVarU("a", 4294967295u); },
                   {{1, "a", "4294967295"}}},
        ChangeCase{"MergeTellsNothing",
                   [](LocalRegistry& s) {
                       // Merge with overwrite does write "a" and add "m", yet the expected list is
                       // empty.
                       LocalRegistry other;
                       other.SetVar("a", "x");
                       other.SetVar("m", "y");
                       s.Merge(other, true);
                   },
                   {}}),
    [](const ::testing::TestParamInfo<ChangeCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST(LocalRegistryStore, TextAccess)
{
    // GetVar gives an empty string for a missing key, the same as for a key set to "", so HasVar
    // is the way to tell them apart.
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
    // Integer setters write plain decimal, the 64-bit minimum included. The float setter writes
    // the exact decimal value of the float, which is why 0.1f becomes a long expansion while 0.5f
    // stays "0.5".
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

// One stored text and what each typed getter must make of it.
struct GetterCase {
    const char* text;  // nullptr: the key is missing
    int32_t asInt;
    uint32_t asUnsigned;
    int64_t as64;
    float asFloat;
};

class TypedGetters : public ::testing::TestWithParam<GetterCase> {};

TEST_P(TypedGetters, ConvertTheTextOnEveryCall)
{
    // The key is left unset for the null case, so the getters' answer for a missing key is checked
    // too.
    LocalRegistry store;
    if (GetParam().text != nullptr) {
        store.SetVar("k", GetParam().text);
    }
    EXPECT_EQ(store.GetVarI("k"), GetParam().asInt);
    EXPECT_EQ(store.GetVarUI("k"), GetParam().asUnsigned);
    EXPECT_EQ(store.GetVarI64("k"), GetParam().as64);
    EXPECT_EQ(store.GetVarF("k"), GetParam().asFloat);
}

// Missing, empty and non-numeric text give 0. Every getter reads "0x10" as hexadecimal, but only
// the integer getters read "#ff". A numeric prefix such as "12abc" is used, "-1" becomes
// 4294967295 as unsigned, "2.5" truncates to 2 for integers, and 2^40 gives 0 for the 32-bit
// getters instead of wrapping.
INSTANTIATE_TEST_SUITE_P(Table, TypedGetters,
                         ::testing::Values(GetterCase{nullptr, 0, 0, 0, 0.0f}, GetterCase{"", 0, 0, 0, 0.0f},
                                           GetterCase{"0x10", 16, 16, 16, 16.0f},
                                           GetterCase{"#ff", 255, 255, 255, 0.0f},
                                           GetterCase{"12abc", 12, 12, 12, 12.0f},
                                           GetterCase{"-1", -1, 4294967295u, -1, -1.0f},
                                           GetterCase{"2.5", 2, 2, 2, 2.5f},
                                           GetterCase{"1099511627776", 0, 0, int64_t{1} << 40, 1099511627776.0f},
                                           GetterCase{"abc", 0, 0, 0, 0.0f}));

TEST(LocalRegistryStore, AddersComputeInTheirWidth)
{
    LocalRegistry store;
    // Each adder reads the text in its own width, adds, and writes back with wrap-around:
    // 2147483647 plus 1 gives -2147483648, and "-1" read as unsigned 4294967295 plus 2 gives 1.
    store.SetVar("i", "2147483647");
    store.AddVarI("i", 1);
    EXPECT_EQ(store.GetVar("i"), "-2147483648");
    store.SetVar("u", "-1");
    store.AddVarU("u", 2);
    EXPECT_EQ(store.GetVar("u"), "1");
    // On a missing key the adders start from 0, so the new text is just the added amount.
    store.AddVarU("newU", 4000000000u);
    EXPECT_EQ(store.GetVar("newU"), "4000000000");
    store.SetVarL("l", INT64_MAX);
    store.AddVarL("l", 1);
    EXPECT_EQ(store.GetVar("l"), "-9223372036854775808");
    store.AddVarL("newL", int64_t{1} << 40);
    EXPECT_EQ(store.GetVar("newL"), "1099511627776");
    // The float adder writes "0.75" with no padding zeros, unlike the proxy's six decimals, and
    // that text reads back as exactly 0.75f.
    store.SetVarF("f", 0.5f);
    store.AddVarF("f", 0.25f);
    EXPECT_EQ(store.GetVar("f"), "0.75");
    EXPECT_EQ(store.GetVarF("f"), 0.75f);
}

TEST(LocalRegistryStore, MergeKeepsOrOverwrites)
{
    LocalRegistry other;
    other.SetVar("a", "new");
    other.SetVar("b", "only there");
    LocalRegistry kept;
    kept.SetVar("a", "old");
    // Without overwrite, keys already present keep their values and only missing keys are copied;
    // with overwrite the other store's values win. Merging a store into itself leaves it
    // unchanged.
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
    // The second add of the same binding and the add of an empty listener have no effect, so one
    // SetVar is heard once; a single removal then silences the recorder entirely.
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
    // Removes the other listener when told of any change, to show that a removal takes effect
    // within the same round of notices.
    void RemoveOther(uint32_t, const std::string&) { store_.RemoveListener(other_.Listener()); }
    // Only on the deletion of "a" does it delete "b" and add "c", so the store changes under a
    // Clear that is still running.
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
    // The meddler is added first, so it runs before the recorder and removes it before its turn in
    // the same round.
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
    // Clear tells of "a" first. The meddler then deletes "b" and adds "c", and the recorder hears
    // those notices before the outer notice for "a". Clear does not tell of "b" again, since it is
    // gone, but it does tell of "c", which was added during the clear, and the store ends empty.
    const std::vector<Heard> expected = {{2, "b", "<absent>"}, {0, "c", "added"}, {2, "a", "1"}, {2, "c", "added"}};
    EXPECT_EQ(recorder.heard, expected);
    EXPECT_TRUE(store.IsEmpty());
}

// One proxy case: its name, the text the key starts with, an operation on the RegistryValue, and
// the text the key must hold after it.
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
    // The proxy writes through to key "v" of the store, so each operation is checked by reading
    // the store.
    RegistryValue value(&store, "v", GetParam().start);
    GetParam().change(value);
    EXPECT_EQ(store.GetVar("v"), GetParam().expected);
}

// Float operations write six decimals, so 1.5f becomes "1.500000" and a division by zero "inf".
// Integer operations parse a leading number, so "5x" minus 7 gives -2 and "abc" decremented gives
// -1. They divide truncating toward zero, wrap on overflow, and leave the text as it was when
// dividing by zero.
INSTANTIATE_TEST_SUITE_P(
    Table, Proxy,
    ::testing::Values(ProxyCase{"SetText", "x", [](RegistryValue& v) { v = std::string("text"); }, "text"},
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
                      ProxyCase{"DivideSmallestIntByMinusOneWraps", "-2147483648",
                                [](RegistryValue& v) { v /= int32_t{-1}; }, "-2147483648"},
                      ProxyCase{"PrefixIncrement", "7", [](RegistryValue& v) { ++v; }, "8"},
                      ProxyCase{"PrefixDecrementOfText", "abc", [](RegistryValue& v) { --v; }, "-1"}),
    [](const ::testing::TestParamInfo<ProxyCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST(ProxyValue, PostfixCopyKeepsTheTextBeforeTheChange)
{
    LocalRegistry store;
    RegistryValue value(&store, "count", "7");
    // The postfix forms return a copy holding the text from before the change, while the proxy and
    // the store move on to 8 and then back to 7.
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
    // Creating the proxy on a missing key writes its start text, which is heard as an addition;
    // the += is then heard as a change to an existing key.
    const std::vector<Heard> expected = {{0, "k", "1"}, {1, "k", "2"}};
    EXPECT_EQ(recorder.heard, expected);
}

// --- Binary and text forms ---------------------------------------------------

using testsupport::FromHex;
using testsupport::Hex;
using testsupport::TempFolder;

// Converts the Latin-1 path to UTF-16 for the wide-path load and save calls.
std::u16string WidePath(const TempFolder& folder, const std::string& name)
{
    return win32layer::Latin1ToUtf16(folder.WindowsPath(name));
}

// Keys and values that a line-based form could not keep.
void FillAwkward(LocalRegistry& store)
{
    store.SetVar("", "empty key");
    store.SetVar("a=b", "c=d");
    store.SetVar("dotted.key.", ".value.");
    store.SetVar("line\r\nbreak", "two\nlines\r");
    // The explicit lengths keep the NUL bytes, which a plain C string would cut off.
    store.SetVar(std::string("nul\0inside", 10), std::string("\0", 1));
    store.SetVar("latin \xE4\xFF", "");
}

std::vector<std::pair<std::string, std::string>> Entries(const LocalRegistry& store, const LocalRegistry& keys)
{
    // Lists the keys of `keys` in the order its binary form writes them, each paired with the
    // value `store` holds for that key, or "<absent>".
    std::vector<std::pair<std::string, std::string>> entries;
    MemoryStream writer;
    writer.OpenForWrite(2);
    keys.Write(writer);
    const ByteBuffer bytes = writer.ToByteBuffer();
    MemoryStream reader(bytes, 1);
    // The binary form starts with a 32-bit entry count, then each entry gives a key and a value;
    // the value is skipped here because it is taken from `store`.
    const uint32_t count = reader.ReadU32();
    for (uint32_t i = 0; i < count; ++i) {
        const std::string key = reader.ReadString();
        reader.ReadString();
        entries.emplace_back(key, store.HasVar(key) ? store.GetVar(key) : "<absent>");
    }
    return entries;
}

TEST(SettingsBinaryForm, WritesCountThenKeysAndValuesInKeyOrder)
{
    LocalRegistry store;
    // "b" gets an empty value and "a" is set second, so the output shows both the key order and a
    // zero length.
    store.SetVar("b", "");
    store.SetVar("a", "xy");
    MemoryStream writer;
    ASSERT_TRUE(writer.OpenForWrite(2));
    EXPECT_TRUE(store.Write(writer));
    // The count 2 comes first as a little-endian 32-bit number, then each entry as a
    // length-prefixed key and value: "a" comes before "b" despite the insertion order, and the
    // empty value of "b" is a length of 0.
    EXPECT_EQ(Hex(writer.ToByteBuffer()), "02000000"
                                          "01000000"
                                          "61"
                                          "02000000"
                                          "7879"
                                          "01000000"
                                          "62"
                                          "00000000");
}

TEST(SettingsBinaryForm, FileRoundTripKeepsEveryKeyAndValue)
{
    TempFolder folder;
    LocalRegistry saved;
    FillAwkward(saved);
    const std::string path = folder.WindowsPath("settings.bin");
    // SaveBinary and LoadBinary take narrow paths and the W forms take wide ones; both must keep
    // the awkward keys byte for byte.
    ASSERT_TRUE(saved.SaveBinary(path.c_str()));

    LocalRegistry loaded;
    // "old" shows that loading first clears the store, telling only of that deletion.
    loaded.SetVar("old", "1");
    Recorder recorder(loaded);
    loaded.AddListener(recorder.Listener());
    ASSERT_TRUE(loaded.LoadBinary(path.c_str()));
    // Equal lists mean that loaded holds every key of saved with the same value.
    EXPECT_EQ(Entries(loaded, saved), Entries(saved, saved));
    EXPECT_FALSE(loaded.HasVar("old"));
    const std::vector<Heard> expected = {{2, "old", "1"}};  // the loaded entries are not told of
    EXPECT_EQ(recorder.heard, expected);

    const std::u16string widePath = WidePath(folder, "settings-\xE4.bin");
    ASSERT_TRUE(saved.SaveBinaryW(widePath.c_str()));
    LocalRegistry wideLoaded;
    ASSERT_TRUE(wideLoaded.LoadBinaryW(widePath.c_str()));
    EXPECT_EQ(Entries(wideLoaded, saved), Entries(saved, saved));
}

// One damaged binary input: a name, the bytes in hex, the expected result of LoadBinary, and the
// entries that must be present after the load.
struct DamagedCase {
    const char* name;
    const char* hex;
    bool result;
    std::vector<std::pair<std::string, std::string>> entries;
};

class SettingsDamagedBinary : public ::testing::TestWithParam<DamagedCase> {};

// A damaged file allocates nothing for its counts, keeps its whole entries
// and says that it ended early.
TEST_P(SettingsDamagedBinary, StopsAtTheEndOfTheData)
{
    const ByteBuffer bytes = FromHex(GetParam().hex);
    MemoryStream stream(bytes, 1);
    LocalRegistry store;
    // "old" must be gone afterwards in every case, so the load clears the store before reading,
    // whether it succeeds or not.
    store.SetVar("old", "gone");
    EXPECT_EQ(store.LoadBinary(stream), GetParam().result);
    std::vector<std::pair<std::string, std::string>> entries;
    LocalRegistry keys;
    for (const auto& [key, value] : GetParam().entries) {
        keys.SetVar(key, value);
    }
    // `keys` holds the case's expected entries, so equal lists mean the store holds each of them
    // with its value.
    EXPECT_EQ(Entries(store, keys), Entries(keys, keys));
    EXPECT_FALSE(store.HasVar("old"));
}

// Besides the damaged cases, a repeated key loads with the later value winning and bytes after the
// last entry are ignored, both counting as success; an empty input or a count cut short fails with
// nothing kept.
INSTANTIATE_TEST_SUITE_P(Table, SettingsDamagedBinary,
                         ::testing::Values(DamagedCase{"HugeCountAfterOneEntry",
                                                       "FFFFFFFF"
                                                       "01000000"
                                                       "61"
                                                       "01000000"
                                                       "31",
                                                       false,
                                                       {{"a", "1"}}},
                                           DamagedCase{"HugeKeyLength",
                                                       "02000000"
                                                       "01000000"
                                                       "61"
                                                       "00000000"
                                                       "FFFFFFF0"
                                                       "6262",
                                                       false,
                                                       {{"a", ""}}},
                                           DamagedCase{"ValueCutShort",
                                                       "01000000"
                                                       "01000000"
                                                       "61"
                                                       "05000000"
                                                       "3132",
                                                       false,
                                                       {}},
                                           DamagedCase{"CountCutShort", "0100", false, {}},
                                           DamagedCase{"Empty", "", false, {}},
                                           DamagedCase{"LaterOfTwoEqualKeysWins",
                                                       "02000000"
                                                       "01000000"
                                                       "61"
                                                       "01000000"
                                                       "31"
                                                       "01000000"
                                                       "61"
                                                       "01000000"
                                                       "32",
                                                       true,
                                                       {{"a", "2"}}},
                                           DamagedCase{"TrailingBytesIgnored",
                                                       "00000000"
                                                       "FFFF",
                                                       true,
                                                       {}}),
                         [](const ::testing::TestParamInfo<DamagedCase>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });

TEST(SettingsBinaryForm, MissingFileOrClosedStreamClearsAndFails)
{
    TempFolder folder;
    LocalRegistry store;
    store.SetVar("old", "1");
    // A missing file and a closed stream both fail and still empty the store; saving into a folder
    // that does not exist fails.
    EXPECT_FALSE(store.LoadBinary(folder.WindowsPath("missing.bin").c_str()));
    EXPECT_TRUE(store.IsEmpty());
    store.SetVar("old", "1");
    MemoryStream closed;
    EXPECT_FALSE(store.LoadBinary(closed));
    EXPECT_TRUE(store.IsEmpty());
    EXPECT_FALSE(store.SaveBinary(folder.WindowsPath("no\\such\\folder.bin").c_str()));
}

TEST(SettingsTextForm, SavesKeyEqualsValueLines)
{
    TempFolder folder;
    LocalRegistry store;
    store.SetVar("b", "2=3");
    store.SetVar("a", "1");
    ASSERT_TRUE(store.SaveText(folder.WindowsPath("settings.txt").c_str()));
    // Lines come out sorted by key and ended by CR LF, and a value containing "=" is written
    // unchanged.
    EXPECT_EQ(folder.ReadFile("settings.txt"), "a=1\r\nb=2=3\r\n");

    LocalRegistry loaded;
    ASSERT_TRUE(loaded.LoadText(folder.WindowsPath("settings.txt").c_str()));
    EXPECT_EQ(loaded.GetVar("a"), "1");
    // Loading splits each line at its first "=", so "2=3" comes back whole.
    EXPECT_EQ(loaded.GetVar("b"), "2=3");

    const std::u16string widePath = WidePath(folder, "wide.txt");
    ASSERT_TRUE(store.SaveTextW(widePath.c_str()));
    LocalRegistry wideLoaded;
    ASSERT_TRUE(wideLoaded.LoadTextW(widePath.c_str()));
    EXPECT_EQ(wideLoaded.GetVar("b"), "2=3");
}

TEST(SettingsTextForm, LoadSkipsLinesWithoutEqualsAndTellsOnlyOfOldKeys)
{
    // Lines may end in CR LF or in LF alone, and the last line needs no end. "b" has no "=" and is
    // skipped, while "=empty key" yields the empty key.
    const std::string text = "a=1\r\nb\r\nc=x=y\n=empty key\nlast=no line end";
    MemoryStream stream(reinterpret_cast<const uint8_t*>(text.data()), static_cast<uint32_t>(text.size()), 1);
    LocalRegistry store;
    store.SetVar("old", "1");
    Recorder recorder(store);
    store.AddListener(recorder.Listener());
    // Loading clears the store first, telling only of the deletion of "old"; the loaded keys are
    // not told of.
    ASSERT_TRUE(store.LoadText(stream));
    EXPECT_EQ(store.GetVar("a"), "1");
    EXPECT_FALSE(store.HasVar("b"));
    EXPECT_EQ(store.GetVar("c"), "x=y");
    EXPECT_EQ(store.GetVar(""), "empty key");
    EXPECT_EQ(store.GetVar("last"), "no line end");
    EXPECT_FALSE(store.HasVar("old"));
    const std::vector<Heard> expected = {{2, "old", "1"}};
    EXPECT_EQ(recorder.heard, expected);

    TempFolder folder;
    // A missing file fails and still empties the store.
    EXPECT_FALSE(store.LoadText(folder.WindowsPath("missing.txt").c_str()));
    EXPECT_TRUE(store.IsEmpty());
}

TEST(SettingsXmlForm, KeysBecomeNestedElements)
{
    TempFolder folder;
    LocalRegistry store;
    // Each dot starts a nested element, and empty parts are skipped, so "..Lead" is written as a
    // Lead element; the text of "Trailing." is left out of the file.
    store.SetVar("A.B", "1");
    store.SetVar("C.B", "2");
    store.SetVar("..Lead", "skipped parts");
    store.SetVar("Trailing.", "not stored");
    ASSERT_TRUE(store.SaveXML(folder.WindowsPath("settings.xml").c_str()));
    const std::string written = folder.ReadFile("settings.xml");
    EXPECT_NE(written.find("<Registry>"), std::string::npos) << written;
    EXPECT_NE(written.find("<Lead>skipped parts</Lead>"), std::string::npos) << written;
    EXPECT_EQ(written.find("not stored"), std::string::npos) << written;

    LocalRegistry loaded;
    Recorder recorder(loaded);
    loaded.AddListener(recorder.Listener());
    // Loading turns every element into a key, so the parents "A" and "C" come in with empty
    // values, "Trailing" comes back empty as well, and each is told as a new key.
    ASSERT_TRUE(loaded.LoadXML(folder.WindowsPath("settings.xml").c_str()));
    // "..Lead" comes first in byte order.
    const std::vector<Heard> expected = {
        {0, "Lead", "skipped parts"}, {0, "A", ""}, {0, "A.B", "1"}, {0, "C", ""}, {0, "C.B", "2"},
        {0, "Trailing", ""}};
    EXPECT_EQ(recorder.heard, expected);
}

TEST(SettingsXmlForm, RoundTripKeepsEscapedAndLatin1Values)
{
    TempFolder folder;
    LocalRegistry store;
    store.SetVar("GUI.Language", "de");
    // The title mixes the XML special characters with Latin-1 bytes, and all of them must survive
    // escaping on save and unescaping on load.
    store.SetVar("GUI.Title", "<Tarnel> & \"Co\" 'x' \xE4\xDF");
    store.SetVar("FX.Volume", "100");
    const std::u16string path = WidePath(folder, "settings-\xE4.xml");
    ASSERT_TRUE(store.SaveXMLW(path.c_str()));
    LocalRegistry loaded;
    ASSERT_TRUE(loaded.LoadXMLW(path.c_str()));
    EXPECT_EQ(loaded.GetVar("GUI.Language"), "de");
    EXPECT_EQ(loaded.GetVar("GUI.Title"), "<Tarnel> & \"Co\" 'x' \xE4\xDF");
    EXPECT_EQ(loaded.GetVarI("FX.Volume"), 100);
    // Parent elements load as keys of their own, so "GUI" and "FX" exist after the round trip.
    EXPECT_TRUE(loaded.HasVar("GUI"));
    EXPECT_TRUE(loaded.HasVar("FX"));
}

TEST(SettingsXmlForm, LoadStopsAtTheEndOfTheRegistryElement)
{
    TempFolder folder;
    // Only the content of the Registry element is loaded: the elements before and after it, and
    // the comment inside it, add no keys.
    folder.WriteFile("settings.xml", "<?xml version='1.0' encoding='ISO-8859-1'?>\r\n"
                                     "<Settings>\r\n"
                                     "  <Before><Outside>0</Outside></Before>\r\n"
                                     "  <Registry><!-- a note --><A>1<B>2</B></A></Registry>\r\n"
                                     "  <After><Outside>3</Outside></After>\r\n"
                                     "</Settings>\r\n");
    LocalRegistry store;
    store.SetVar("old", "1");
    ASSERT_TRUE(store.LoadXML(folder.WindowsPath("settings.xml").c_str()));
    // Text before a child element belongs to its parent, so "A" holds "1" and "A.B" holds "2".
    EXPECT_EQ(store.GetVar("A"), "1");
    EXPECT_EQ(store.GetVar("A.B"), "2");
    EXPECT_FALSE(store.HasVar(""));  // the comment is no setting
    store.DeleteVar("A");
    store.DeleteVar("A.B");
    EXPECT_TRUE(store.IsEmpty());  // nothing after "Registry", and "old" was cleared
}

// `levels` nested elements "k" inside "Registry", the innermost holding "v".
std::string NestedRegistry(int levels)
{
    // Each level adds one part to the loaded key, so 513 levels give a key of 513 parts.
    std::string text = "<Registry>";
    for (int i = 0; i < levels; ++i) {
        text += "<k>";
    }
    text += "v";
    for (int i = 0; i < levels; ++i) {
        text += "</k>";
    }
    return text + "</Registry>";
}

// "k.k. ... .k" of `parts` parts.
std::string DottedKey(int parts)
{
    // `parts` parts joined by dots make 2*parts-1 characters, so 512 parts give 1023.
    std::string key = "k";
    for (int i = 1; i < parts; ++i) {
        key += ".k";
    }
    return key;
}

TEST(SettingsXmlForm, KeysOfUpTo1024CharactersRoundTrip)
{
    TempFolder folder;
    LocalRegistry store;
    // DottedKey(512) has 1023 characters, and the extra "x" brings the key to 1024, the longest
    // length accepted.
    const std::string deepest = DottedKey(512) + "x";  // 1024 characters
    ASSERT_EQ(deepest.size(), 1024u);
    store.SetVar(deepest, "v");
    ASSERT_TRUE(store.SaveXML(folder.WindowsPath("deep.xml").c_str()));
    LocalRegistry loaded;
    ASSERT_TRUE(loaded.LoadXML(folder.WindowsPath("deep.xml").c_str()));
    EXPECT_EQ(loaded.GetVar(deepest), "v");
    // Its parent key, 511 parts or 1021 characters, is created on load as well.
    EXPECT_TRUE(loaded.HasVar(DottedKey(511)));
}

TEST(SettingsXmlForm, LongerKeysAreNeitherSavedNorLoaded)
{
    TempFolder folder;
    LocalRegistry store;
    // A key of 40001 parts has 80001 characters, over the 1024 limit, so both save forms refuse
    // it, log why and create no file.
    store.SetVar(DottedKey(40001), "v");
    LogCapture log;
    EXPECT_FALSE(store.SaveXML(folder.WindowsPath("deep.xml").c_str()));
    EXPECT_FALSE(store.SaveXMLW(WidePath(folder, "deep.xml").c_str()));
    EXPECT_FALSE(folder.Exists("deep.xml"));
    EXPECT_TRUE(log.Contains("LocalRegistry::SaveXML keys longer than 1024 characters refused"));

    // 513 levels already make a key of 1025 characters. Each depth must fail, log the refusal and
    // leave the store empty, with its "old" key gone too.
    for (const int levels : {513, 10000, 100000}) {
        folder.WriteFile("nested.xml", NestedRegistry(levels));
        LocalRegistry loaded;
        loaded.SetVar("old", "1");
        log.Clear();
        EXPECT_FALSE(loaded.LoadXML(folder.WindowsPath("nested.xml").c_str())) << levels;
        EXPECT_TRUE(loaded.IsEmpty()) << levels;
        EXPECT_TRUE(log.Contains("LocalRegistry::LoadXML keys longer than 1024 characters refused")) << levels;
    }
}

TEST(SettingsXmlForm, MissingFileOrRegistryElementClearsAndFails)
{
    TempFolder folder;
    LocalRegistry store;
    store.SetVar("old", "1");
    // A missing file fails and empties the store.
    EXPECT_FALSE(store.LoadXML(folder.WindowsPath("missing.xml").c_str()));
    EXPECT_TRUE(store.IsEmpty());
    // A file with no Registry element fails and empties the store as well.
    folder.WriteFile("other.xml", "<Settings><A>1</A></Settings>");
    store.SetVar("old", "1");
    EXPECT_FALSE(store.LoadXML(folder.WindowsPath("other.xml").c_str()));
    EXPECT_TRUE(store.IsEmpty());
    // Mismatched tags inside Registry make the load fail.
    folder.WriteFile("broken.xml", "<Registry><A>1</B></Registry>");
    EXPECT_FALSE(store.LoadXML(folder.WindowsPath("broken.xml").c_str()));
}

}  // namespace
