#pragma once
// The template an object is made from, as far as replication reads it: its id
// groups the objects that share one tree, its class tells the kinds apart.
#include <string>

#include "base/IBase.h"

namespace kelv::sarn::world {

constexpr u32 IID_IObjectTemplate = 50020;

constexpr u32 CID_RotationalBundleTemplate = 38013;
constexpr u32 CID_ProjectileTemplate = 38037;

class IObjectTemplate : public IPersist {
public:
    virtual const std::string& getName() const = 0;
    virtual u32 getId() const = 0;
    // The template itself when it is of that class (or derives from it), else null.
    virtual const IObjectTemplate* queryImplementation(u32 classId) const = 0;
};

} // namespace kelv::sarn::world
