// Something that can be made by class name through a CCloneFactory. It
// carries the name it was made under (empty otherwise); a copy keeps it.
#pragma once

#include <string>

class ICloneAble {
public:
    ICloneAble() = default;
    ICloneAble(const ICloneAble&) = default;
    ICloneAble& operator=(const ICloneAble&) = default;
    virtual ~ICloneAble() = default;

    // A new object of the same class, a copy of this one; the caller owns it.
    virtual ICloneAble* Clone() const = 0;

    std::string ClassName() const { return className_; }

private:
    friend class CCloneFactory;
    std::string className_;
};
