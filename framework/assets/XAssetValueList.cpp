/*
 * Stores named values in a map, so At walks them in name byte order, and a missing name returns a
 * shared static empty text.
 */
#include "framework/assets/XAssetValueList.h"

#include <iterator>

namespace Vantor::Asset {

bool XAssetValueList::Reset()
{
    values_.clear();
    return false;
}

void* XAssetValueList::Get(const std::string&) { return nullptr; }

// A new name is added too; a name already held gets the new value.
void XAssetValueList::Set(const std::string& name, const std::string& value) { values_[name] = value; }

const std::string& XAssetValueList::Get(const std::string& name) const
{
    static const std::string empty;
    const auto found = values_.find(name);
    return found == values_.end() ? empty : found->second;
}

const std::string& XAssetValueList::At(int index) const
{
    static const std::string empty;
    if (index < 0 || index >= Count()) {
        return empty;
    }
    return std::next(values_.begin(), index)->second;
}

}  // namespace Vantor::Asset
