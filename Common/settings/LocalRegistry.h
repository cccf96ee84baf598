// The settings store: text values under text keys ("FX.Volume",
// "GUI.Language"), read and written as text or converted to and from numbers
// on every access, with change listeners that hear of every addition, change
// and deletion. Keys are case-sensitive and kept in byte order.
#pragma once

#include "Common/io/IIOStream.h"
#include "Common/services/Service.h"
#include "Common/xml/XML.h"
#include "Common/events/Delegate.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class LocalRegistry : public Osk::Service::Service {
public:
    // Called with (change, key) after the change; the result is ignored.
    using Listener = Delegate<void(uint32_t, const std::string&)>;
    enum : uint32_t {
        kKeyAdded = 0,
        kKeyChanged = 1,  // also when the new value equals the old one
        kKeyDeleted = 2,
    };

    LocalRegistry() = default;
    // Sends no notification.
    ~LocalRegistry() override = default;

    void SetVar(const std::string& key, const std::string& value);
    // "" when the key is absent.
    std::string GetVar(const std::string& key) const;
    bool HasVar(const std::string& key) const;
    void DeleteVar(const std::string& key);
    // Tells of every key in key order while it can still be read, then empties the store.
    void Clear();
    bool IsEmpty() const;
    // Every key with its value, in key order.
    const std::map<std::string, std::string>& Values() const { return values_; }

    // Typed setters: each stores the number as text through SetVar.
    void SetVarI(const std::string& key, int32_t n);   // "%d"
    void SetVarL(const std::string& key, int64_t n);   // signed decimal, all 64 bits
    void SetVarU(const std::string& key, uint32_t n);  // unsigned decimal
    void SetVarF(const std::string& key, float x);     // "%.30g" of x as a double

    // Read-modify-write from the typed getters; a missing key starts from 0
    // and is created.
    void AddVarI(const std::string& key, int32_t n);   // GetVarUI + n, 32 bits, signed decimal
    void AddVarL(const std::string& key, int64_t n);   // GetVarI64 + n, 64 bits
    void AddVarU(const std::string& key, uint32_t n);  // GetVarI + n, 32 bits, unsigned decimal
    void AddVarF(const std::string& key, float x);     // GetVarF + x in single precision

    // Typed getters, converted on every call: 0 for a missing key or text
    // that is no number, the value up to the first character that does not
    // fit, hexadecimal after "0x" or "#".
    int32_t GetVarI(const std::string& key) const;
    uint32_t GetVarUI(const std::string& key) const;
    int64_t GetVarI64(const std::string& key) const;
    float GetVarF(const std::string& key) const;  // atof, narrowed

    // Adds the listener unless an equal one is listed.
    void AddListener(const Listener& listener);
    // Removes every equal listener; one removed while the listeners are being
    // told of a change is not called after its removal.
    void RemoveListener(const Listener& listener);
    void NotifyListeners(uint32_t change, const std::string& key);

    // Binary form: u32 entry count, then per entry in key order the key and
    // the value as u32-length strings. Loading first clears the store (with
    // notifications) and stores what it reads without any; it stops at the
    // end of the data and is false when the data ended before the count did,
    // keeping the whole entries read. False when the file cannot be opened.
    bool SaveBinary(const char* path) const;
    bool SaveBinaryW(const char16_t* path) const;
    bool Write(IIOStream& stream) const;
    bool LoadBinary(const char* path);
    bool LoadBinaryW(const char16_t* path);
    bool LoadBinary(IIOStream& stream);

    // Text form: one line "key=value" per entry, CR LF. Loading clears first,
    // skips lines without "=", splits at the first "=" and tells no listener.
    bool SaveText(const char* path) const;
    bool SaveTextW(const char16_t* path) const;
    bool LoadText(const char* path);
    bool LoadTextW(const char16_t* path);
    bool LoadText(IIOStream& stream);

    // XML form: the root element "Registry"; a key's parts before its last
    // "." are nested elements (empty parts skipped), the last part holds the
    // value (a key ending in "." is not stored). Loading clears first and
    // sets every element below "Registry" (comments aside) with SetVar, so
    // listeners hear of each; the key is the element's type after its
    // ancestors' below "Registry", joined with ".". Keys longer than 1024
    // characters are refused, with a log line: a store that holds one is not
    // saved, and a document that gives one (as any document nested more than
    // 512 levels deep does) sets nothing.
    bool SaveXML(const char* path) const;
    bool SaveXMLW(const char16_t* path) const;
    bool LoadXML(const char* path);
    bool LoadXMLW(const char16_t* path);

    // Copies the other store's entries whose keys are absent here (or all,
    // with `overwrite`) without notifications.
    void Merge(const LocalRegistry& other, bool overwrite);

private:
    void WriteLines(IIOStream& stream) const;
    // The document that SaveXML writes.
    void BuildXML(Osk::Strings::XML& document) const;
    // False, with a log line, when a key is too long for the XML form.
    bool KeysFitXML() const;
    // The load's steps after the file was read.
    bool ReadXML(const Osk::Strings::XML& document);
    bool IsListening(const Listener& listener) const;

    std::vector<Listener> listeners_;
    std::map<std::string, std::string> values_;
};
