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

protected:
    // For classes that carry a fixed name without being made by a factory
    // (a GUI component names its own class, and a clone renames itself).
    void SetClassName(const std::string& name) { className_ = name; }

private:
    friend class CCloneFactory;
    std::string className_;
};
