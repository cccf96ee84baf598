// The object of a Layered Map asset: the map's name and the file that holds
// its data. It has no parts.
#pragma once

#include "framework/assets/XAsset.h"

#include <string>

namespace Vantor::Asset {

class XAssetLayeredMap : public XAsset {
public:
    XAssetLayeredMap(std::string name, std::string dataFile);

    // Nothing to clear; the result is true.
    bool Reset() override;
    void* Get(const std::string& partName) override;

    const std::string& Name() const { return name_; }
    const std::string& DataFile() const { return dataFile_; }

private:
    std::string name_;
    std::string dataFile_;
};

}  // namespace Vantor::Asset
