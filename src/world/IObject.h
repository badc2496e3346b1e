#pragma once
// A thing of the game world. Replication walks it through the view the
// network engine declares (the tree, the template and the networkable
// component); every object answers the one interface id of its three views.
#include "net/IReplicatedObject.h"

namespace kelv::sarn::world {

class IObject;

// The hierarchy and player-input views add no operations of their own.
using ICompositeObject = IObject;
using IPlayerObject = IObject;

constexpr u32 IID_IObject = io::IID_IReplicatedObject;
constexpr u32 IID_ICompositeObject = io::IID_IReplicatedObject;
constexpr u32 IID_IPlayerObject = io::IID_IReplicatedObject;

class IObject : public io::IReplicatedObject {};

using io::getRootParent;

} // namespace kelv::sarn::world
