#pragma once
// Class and interface ids of this subsystem, each defined here and nowhere else.
#include "base/IBase.h"

namespace kelv::sarn::io {

constexpr u32 IID_INetServer = 731005951;
constexpr u32 CID_NetServer = 1760332030;

constexpr u32 IID_INetworkable = 0x58165ffeu;
constexpr u32 IID_INetworkableObject = 0x57f7b4d2u;

constexpr u32 IID_INetworkableInfo = 0xbb1fd9fcu;

constexpr u32 IID_INetworkableInfoManager = 2385093373u;

// The class behind the singleton comes from the networkables module.
constexpr u32 CID_NetworkableInfoManager = 3435981307u;

// The world object's interface id: its object, hierarchy and player-input
// views all answer it.
constexpr u32 IID_IReplicatedObject = 50040;

// Objects that a player controls (vehicles, seats, soldiers) answer this one.
constexpr u32 IID_IReplicatedControl = 50373;

// Template classes that descriptor building treats apart.
constexpr u32 CID_RotationalBundleTemplate = 38013;
constexpr u32 CID_ProjectileTemplate = 38037;

constexpr u32 IID_IBitStream = 731005952;

// Whom the replication core tells of the descriptors it registers and drops.
constexpr u32 IID_IGhostListener = 731005953;

} // namespace kelv::sarn::io
