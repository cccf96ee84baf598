// The object of a ParameterTable asset: values by name, kept in name order.
// A missing entry reads as the empty text. It has no parts.
#pragma once

#include "framework/assets/XAsset.h"

#include <map>
#include <string>

namespace Vantor::Asset {

class XAssetValueList : public XAsset {
public:
    // Removes every entry; the result is false.
    bool Reset() override;
    void* Get(const std::string& partName) override;

    // Replaces the value of a name already held.
    void Set(const std::string& name, const std::string& value);
    // The value of `name`. It shares its name with the asset part lookup
    // above, which a non-const object picks: read values through a const
    // reference.
    const std::string& Get(const std::string& name) const;
    int Count() const { return static_cast<int>(values_.size()); }
    // The value at `index` in name order; the empty text out of range,
    // negative indexes included.
    const std::string& At(int index) const;

private:
    std::map<std::string, std::string> values_;
};

}  // namespace Vantor::Asset
