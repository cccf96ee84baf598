/*
 * Keeps a layered map's name and data file; Reset and Get have nothing to clear or return.
 */
#include "framework/assets/XAssetLayeredMap.h"

#include <utility>

namespace Vantor::Asset {

XAssetLayeredMap::XAssetLayeredMap(std::string name, std::string dataFile)
    : name_(std::move(name)), dataFile_(std::move(dataFile))
{}

bool XAssetLayeredMap::Reset() { return true; }

void* XAssetLayeredMap::Get(const std::string&) { return nullptr; }

}  // namespace Vantor::Asset
