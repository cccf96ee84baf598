// The object of a ValueTable asset: a list of texts by index, in the order of
// the asset's elements. A missing entry reads as the empty text. It has no
// parts.
#pragma once

#include "framework/assets/XAsset.h"

#include <string>
#include <vector>

namespace Vantor::Asset {

class XAssetValueTable : public XAsset {
public:
    // Removes every entry; the result is false.
    bool Reset() override;
    void* Get(const std::string& partName) override;

    // Grows the list with empty texts up to `index` first; a negative index
    // is ignored.
    void Set(int index, const std::string& text);
    // The empty text for an index that is negative or not below the count.
    const std::string& At(int index) const;
    int Count() const { return static_cast<int>(values_.size()); }

private:
    std::vector<std::string> values_;
};

}  // namespace Vantor::Asset
