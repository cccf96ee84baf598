/*
 * Implements the settings store over one ordered map of text keys to text values. Setting and
 * deleting notify the listeners through NotifyListeners, and the typed accessors are thin
 * conversions over SetVar and GetVar. Three file forms (binary, text and XML) save the map and
 * load into it. Every load first empties the store through Clear, which tells listeners of each
 * old key. Binary and text loads then write the map directly and notify no one, while the XML load
 * gathers all settings first and stores them through SetVar.
 */
#include "Common/settings/LocalRegistry.h"

#include "Common/io/FileStream.h"
#include "Common/services/DebugLog.h"
#include "Common/text/Convert.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>

namespace {

constexpr int32_t kReadMode = 1;
constexpr int32_t kWriteMode = 2;

// SetVarF's text: the general form with 30 significant digits, made in a
// 260-byte buffer, which any double fits.
constexpr size_t kFloatTextSize = 260;

// The longest key the XML form holds. A key's every part is one nesting level
// of the document and every level below a key is a key of its own, so longer
// keys would let a small file of deep nesting fill memory with its keys.
constexpr size_t kMaxXMLKeyLength = 1024;

}  // namespace

void LocalRegistry::SetVar(const std::string& key, const std::string& value)
{
    // The flag is true only for a key that was new. Listeners run after the value is stored, so a
    // listener that reads the key sees the new value.
    const auto [entry, added] = values_.insert_or_assign(key, value);
    NotifyListeners(added ? kKeyAdded : kKeyChanged, key);
}

std::string LocalRegistry::GetVar(const std::string& key) const
{
    const auto found = values_.find(key);
    return found == values_.end() ? std::string() : found->second;
}

bool LocalRegistry::HasVar(const std::string& key) const { return values_.count(key) != 0; }

void LocalRegistry::DeleteVar(const std::string& key)
{
    // Only a key that existed is reported, and only after it is gone, so a listener reading it
    // gets "".
    if (values_.erase(key) != 0) {
        NotifyListeners(kKeyDeleted, key);
    }
}

// Listeners may set and delete keys while they hear of the deletions: every
// key is told of once, also one a listener added meanwhile, and a key that a
// listener deleted (and told of itself) is not told of again.
void LocalRegistry::Clear()
{
    std::set<std::string> told;
    // Each pass tells of the keys not yet told of, so keys that listeners add during a pass are
    // told of in the next one. Example: with A and B stored, a listener hearing of A deletes B and
    // sets C. Pass one tells A and skips B, since DeleteVar already told of it. Pass two tells C,
    // and pass three finds nothing.
    for (;;) {
        std::vector<std::string> pending;
        for (const auto& entry : values_) {
            if (told.count(entry.first) == 0) {
                pending.push_back(entry.first);
            }
        }
        if (pending.empty()) {
            break;
        }
        for (const std::string& key : pending) {
            told.insert(key);
            // This key was deleted by a listener after the pass began; that DeleteVar call already
            // notified.
            if (values_.count(key) != 0) {
                NotifyListeners(kKeyDeleted, key);
            }
        }
    }
    values_.clear();
}

void LocalRegistry::SetVarI(const std::string& key, int32_t n) { SetVar(key, std::to_string(n)); }

void LocalRegistry::SetVarL(const std::string& key, int64_t n) { SetVar(key, std::to_string(n)); }

void LocalRegistry::SetVarU(const std::string& key, uint32_t n) { SetVar(key, std::to_string(n)); }

void LocalRegistry::SetVarF(const std::string& key, float x)
{
    char text[kFloatTextSize];
    // The float is widened to double first, so its exact binary value is printed. 0.1f gives
    // "0.100000001490116119384765625", with trailing zeros dropped by %g.
    std::snprintf(text, sizeof text, "%.30g", static_cast<double>(x));
    SetVar(key, text);
}

void LocalRegistry::AddVarI(const std::string& key, int32_t n)
{
    // The addition is done in unsigned 32 bits, so it wraps. "2147483647" plus 1 gives
    // 2147483648u, which is stored as -2147483648.
    SetVarI(key, static_cast<int32_t>(GetVarUI(key) + static_cast<uint32_t>(n)));
}

void LocalRegistry::AddVarL(const std::string& key, int64_t n)
{
    // The same wrap applies in 64 bits: the read value and n are added as uint64_t before being
    // cast back.
    SetVarL(key, static_cast<int64_t>(static_cast<uint64_t>(GetVarI64(key)) + static_cast<uint64_t>(n)));
}

void LocalRegistry::AddVarU(const std::string& key, uint32_t n)
{
    // The signed read is reinterpreted as unsigned and added modulo 2^32. "10" plus 4294967295 is
    // stored as "9".
    SetVarU(key, static_cast<uint32_t>(GetVarI(key)) + n);
}

void LocalRegistry::AddVarF(const std::string& key, float x) { SetVarF(key, GetVarF(key) + x); }

int32_t LocalRegistry::GetVarI(const std::string& key) const { return Convert::ToLong(GetVar(key), 10); }

uint32_t LocalRegistry::GetVarUI(const std::string& key) const { return Convert::ToU32(GetVar(key), 10); }

int64_t LocalRegistry::GetVarI64(const std::string& key) const
{
    // The unsigned result is cast to signed, so a conversion result of 2^64-1 reads as -1.
    return static_cast<int64_t>(Convert::ToU64(GetVar(key), 10));
}

float LocalRegistry::GetVarF(const std::string& key) const
{
    // atof gives 0.0 for text that is no number; the double is then narrowed to float.
    return static_cast<float>(std::atof(GetVar(key).c_str()));
}

bool LocalRegistry::IsEmpty() const { return values_.empty(); }

void LocalRegistry::AddListener(const Listener& listener)
{
    // Equality is the Delegate's own operator==, so equal delegates are listed at most once.
    if (!IsListening(listener)) {
        listeners_.push_back(listener);
    }
}

void LocalRegistry::RemoveListener(const Listener& listener)
{
    // The erase-remove idiom drops every equal entry in one pass.
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void LocalRegistry::NotifyListeners(uint32_t change, const std::string& key)
{
    // The list is copied so listeners may add or remove listeners while being called without
    // breaking this loop. A listener added during the call is not in the copy and waits for the
    // next change.
    const std::vector<Listener> listeners = listeners_;
    for (const Listener& listener : listeners) {
        // The check is re-made against the live list, so a listener removed by an earlier one in
        // this round is skipped. Empty delegates are never invoked.
        if (!listener.IsEmpty() && IsListening(listener)) {
            listener.Invoke(change, key);
        }
    }
}

void LocalRegistry::Merge(const LocalRegistry& other, bool overwrite)
{
    // Merging a store into itself would change nothing, so it returns at once.
    if (&other == this) {
        return;
    }
    for (const auto& [key, value] : other.values_) {
        if (overwrite) {
            values_[key] = value;
        } else {
            // emplace leaves an existing key's value untouched.
            values_.emplace(key, value);
        }
    }
}

bool LocalRegistry::SaveBinary(const char* path) const
{
    Osk::IO::FileStream file(path, kWriteMode);
    // Write always returns true, so the result here reflects only whether the file opened.
    return file.IsOpen() && Write(file);
}

bool LocalRegistry::SaveBinaryW(const char16_t* path) const
{
    Osk::IO::FileStream file(path, kWriteMode);
    return file.IsOpen() && Write(file);
}

bool LocalRegistry::Write(IIOStream& stream) const
{
    // The count goes first so the loader knows how many key and value pairs follow.
    stream.WriteU32(static_cast<uint32_t>(values_.size()));
    for (const auto& [key, value] : values_) {
        stream.WriteString(key);
        stream.WriteString(value);
    }
    return true;
}

bool LocalRegistry::LoadBinary(const char* path)
{
    Osk::IO::FileStream file(path, kReadMode);
    return LoadBinary(file);
}

bool LocalRegistry::LoadBinaryW(const char16_t* path)
{
    Osk::IO::FileStream file(path, kReadMode);
    return LoadBinary(file);
}

// The count comes from the data and is not trusted: every entry is read
// only while data remains, and an entry cut short is not stored.
bool LocalRegistry::LoadBinary(IIOStream& stream)
{
    // The store is cleared before the stream is checked, so a failed load still leaves it empty.
    Clear();
    if (!stream.IsOpen()) {
        return false;
    }
    const uint32_t count = stream.ReadU32();
    if (stream.IsFailed()) {
        return false;
    }
    // Each string read is checked. Example: a count of 5 with data for two pairs fails on the
    // third key and returns false, keeping the two pairs.
    for (uint32_t i = 0; i < count; ++i) {
        std::string key;
        std::string value;
        stream.ReadString(key);
        if (stream.IsFailed()) {
            return false;
        }
        stream.ReadString(value);
        if (stream.IsFailed()) {
            return false;
        }
        // A key repeated in the data keeps its last value.
        values_[key] = value;
    }
    return true;
}

bool LocalRegistry::SaveText(const char* path) const
{
    Osk::IO::FileStream file(path, kWriteMode);
    if (!file.IsOpen()) {
        return false;
    }
    // WriteLines reports nothing, so an opened file always gives true.
    WriteLines(file);
    return true;
}

bool LocalRegistry::SaveTextW(const char16_t* path) const
{
    Osk::IO::FileStream file(path, kWriteMode);
    if (!file.IsOpen()) {
        return false;
    }
    WriteLines(file);
    return true;
}

bool LocalRegistry::LoadText(const char* path)
{
    Osk::IO::FileStream file(path, kReadMode);
    return LoadText(file);
}

bool LocalRegistry::LoadTextW(const char16_t* path)
{
    Osk::IO::FileStream file(path, kReadMode);
    return LoadText(file);
}

bool LocalRegistry::LoadText(IIOStream& stream)
{
    Clear();
    if (!stream.IsOpen()) {
        return false;
    }
    std::string line;
    while (stream.ReadLine(line)) {
        const size_t equals = line.find('=');
        if (equals != std::string::npos) {
            // The split is at the first "=": "a=b=c" stores key "a" with value "b=c", and "=x"
            // stores key "" with value "x". A repeated key keeps its last line.
            values_[line.substr(0, equals)] = line.substr(equals + 1);
        }
    }
    return true;
}

bool LocalRegistry::SaveXML(const char* path) const
{
    // The length check comes before anything is built, so a store with one long key writes no file
    // at all.
    if (!KeysFitXML()) {
        return false;
    }
    Osk::Strings::XML document;
    BuildXML(document);
    return document.SaveFile(path);
}

bool LocalRegistry::SaveXMLW(const char16_t* path) const
{
    if (!KeysFitXML()) {
        return false;
    }
    Osk::Strings::XML document;
    BuildXML(document);
    return document.SaveFileW(path);
}

bool LocalRegistry::LoadXML(const char* path)
{
    // The store is emptied even when the file then fails to load.
    Clear();
    Osk::Strings::XML document;
    return document.LoadFile(path) && ReadXML(document);
}

bool LocalRegistry::LoadXMLW(const char16_t* path)
{
    Clear();
    Osk::Strings::XML document;
    return document.LoadFileW(path) && ReadXML(document);
}

void LocalRegistry::BuildXML(Osk::Strings::XML& document) const
{
    using Osk::Strings::XMLElement;
    XMLElement* const registry = new XMLElement("Registry");
    document.AddElement(registry);
    // Each key walks or creates one element per part. "FX.Volume" becomes Registry/FX/Volume
    // holding the value, and "FX..Volume" takes the same path because empty parts are skipped.
    for (const auto& [key, value] : values_) {
        XMLElement* group = registry;
        size_t start = 0;
        for (size_t dot = key.find('.'); dot != std::string::npos; dot = key.find('.', start)) {
            const std::string part = key.substr(start, dot - start);
            start = dot + 1;
            if (part.empty()) {
                continue;
            }
            XMLElement* found = nullptr;
            // The first child of that type is reused, so keys sharing a prefix share their group
            // elements.
            for (XMLElement::iterator child(group->FirstChild()); *child != nullptr; ++child) {
                if (child->Type() == part) {
                    found = *child;
                    break;
                }
            }
            if (found == nullptr) {
                found = new XMLElement(part);
                group->AddChild(found);
            }
            group = found;
        }
        const std::string last = key.substr(start);
        if (!last.empty()) {
            // A leaf is always new, so "a.b" and "a..b" give two sibling leaves named b. Loading
            // sets "a.b" twice, and the later one wins.
            group->AddChild(new XMLElement(last, value));
        }
    }
}

bool LocalRegistry::KeysFitXML() const
{
    for (const auto& entry : values_) {
        // One key of 1025 characters refuses the whole save.
        if (entry.first.size() > kMaxXMLKeyLength) {
            DebugLog("LocalRegistry::SaveXML keys longer than %u characters refused",
                     static_cast<unsigned>(kMaxXMLKeyLength));
            return false;
        }
    }
    return true;
}

// Only the elements inside "Registry" are settings. Each key is its parent's
// key and its own name, built in one buffer that holds the key of the element
// being read; the settings are set only once the whole document has passed.
bool LocalRegistry::ReadXML(const Osk::Strings::XML& document)
{
    using Osk::Strings::XMLElement;
    const XMLElement* const registry = document.FindByType("Registry");
    if (registry == nullptr) {
        return false;
    }
    // An explicit stack replaces recursion, so nesting depth costs heap rather than call stack.
    // Each level remembers where its key prefix ends within the shared key buffer.
    struct Level {
        XMLElement::iterator next;  // the next child to read
        size_t parentKeyLength;     // of the element whose children these are
    };
    std::vector<std::pair<std::string, std::string>> settings;
    std::string key;
    std::vector<Level> levels{{XMLElement::iterator(registry->FirstChild()), 0}};
    while (!levels.empty()) {
        Level& level = levels.back();
        const XMLElement* element = *level.next;
        if (element == nullptr) {
            levels.pop_back();
            continue;
        }
        ++level.next;
        // Cutting back to the parent's length drops the previous sibling's name. For
        // Registry/FX/Volume, FX gives "FX" and pushes length 2, then Volume gives "FX" + "." +
        // "Volume".
        key.resize(level.parentKeyLength);
        if (levels.size() > 1) {
            key += '.';
        }
        key += element->Type();
        // The check runs during the walk, so a deeply nested document stops as soon as a key gets
        // too long.
        if (key.size() > kMaxXMLKeyLength) {
            DebugLog("LocalRegistry::LoadXML keys longer than %u characters refused",
                     static_cast<unsigned>(kMaxXMLKeyLength));
            return false;
        }
        if (!element->IsCommentOrDoctype()) {
            // Group elements become settings too, under their own key, with their Content(false)
            // as value.
            settings.emplace_back(key, element->Content(false));
        }
        if (element->FirstChild() != nullptr) {
            // level was advanced before this push_back, which may reallocate levels and leave the
            // reference level dangling.
            levels.push_back({XMLElement::iterator(element->FirstChild()), key.size()});
        }
    }
    // Settings are stored only after the whole walk succeeded. Since the store was cleared, a
    // key's first SetVar reports an addition and any repeat reports a change.
    for (const auto& [settingKey, value] : settings) {
        SetVar(settingKey, value);
    }
    return true;
}

void LocalRegistry::WriteLines(IIOStream& stream) const
{
    for (const auto& [key, value] : values_) {
        // Entries are written in key order, and LoadText splits each line back at its first "=".
        stream.WriteLine(key + "=" + value);
    }
}

bool LocalRegistry::IsListening(const Listener& listener) const
{
    return std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end();
}
