// A proxy for one key of a settings store that gives the key arithmetic
// operators. Every write goes through LocalRegistry::SetVar (so listeners are
// told), every read through LocalRegistry::GetVar. Integers are read as by
// atoi and floats as by atof; results are stored with "%d" and "%f".
#pragma once

#include "Common/settings/LocalRegistry.h"

#include <cstdint>
#include <string>

class RegistryValue {
public:
    // Sets the key to `initial` at once.
    RegistryValue(LocalRegistry* store, const std::string& key, const std::string& initial);

    RegistryValue& operator=(const std::string& text);
    RegistryValue& operator+=(const std::string& text);  // appends

    RegistryValue& operator=(float x);
    RegistryValue& operator+=(float x);
    RegistryValue& operator-=(float x);
    RegistryValue& operator*=(float x);
    RegistryValue& operator/=(float x);

    // 32-bit arithmetic that wraps. Dividing by 0 leaves the value as it is.
    RegistryValue& operator=(int32_t n);
    RegistryValue& operator+=(int32_t n);
    RegistryValue& operator-=(int32_t n);
    RegistryValue& operator*=(int32_t n);
    RegistryValue& operator/=(int32_t n);

    RegistryValue& operator++();
    RegistryValue& operator--();
    // A copy that keeps the text from before the change.
    RegistryValue operator++(int);
    RegistryValue operator--(int);

    // The snapshot of a copy made by a postfix operator, otherwise the store's text.
    std::string ToString() const;
    int32_t ToInt() const;
    float ToFloat() const;

private:
    int32_t CurrentInt() const;
    float CurrentFloat() const;
    void StoreInt(int32_t n);
    void StoreFloat(float x);

    std::string key_;
    LocalRegistry* store_;
    bool hasSnapshot_ = false;
    std::string snapshot_;
};
