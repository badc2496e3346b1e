#pragma once
// The template an object is made from; replication reads it through the view
// the network engine declares.
#include "net/IReplicatedObject.h"

namespace kelv::sarn::world {

constexpr u32 IID_IObjectTemplate = 50020;

constexpr u32 CID_RotationalBundleTemplate = io::CID_RotationalBundleTemplate;
constexpr u32 CID_ProjectileTemplate = io::CID_ProjectileTemplate;

class IObjectTemplate : public io::IReplicatedTemplate {
public:
    // The template itself when it is of that class (or derives from it), else null.
    virtual const IObjectTemplate* queryImplementation(u32 classId) const = 0;
    bool getRotationalBundleSettings(io::RotationalBundleSettings&) const override { return false; }
};

} // namespace kelv::sarn::world
