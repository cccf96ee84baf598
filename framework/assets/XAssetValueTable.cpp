/*
 * Keeps texts by index in a vector, growing it on Set and answering out-of-range reads with a
 * static empty text.
 */
#include "framework/assets/XAssetValueTable.h"

namespace Vantor::Asset {

bool XAssetValueTable::Reset()
{
    values_.clear();
    return false;
}

void* XAssetValueTable::Get(const std::string&) { return nullptr; }

void XAssetValueTable::Set(int index, const std::string& text)
{
    if (index < 0) {
        return;
    }
    if (static_cast<size_t>(index) >= values_.size()) {
        // From an empty list, Set(3, "x") gives four entries, the first three empty.
        values_.resize(static_cast<size_t>(index) + 1);
    }
    values_[static_cast<size_t>(index)] = text;
}

const std::string& XAssetValueTable::At(int index) const
{
    static const std::string empty;
    if (index < 0 || index >= Count()) {
        return empty;
    }
    return values_[static_cast<size_t>(index)];
}

}  // namespace Vantor::Asset
