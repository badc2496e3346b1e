/*
 * Gives the render and tool code the numbers by which classes and interfaces are told apart at run
 * time. The using declarations bring ids of other subsystems into the tool namespace, so that each
 * value keeps a single definition.
 */
#pragma once
// Class and interface ids of this subsystem, each defined here and nowhere else.
#include "base/IBase.h"
#include "effects/EffectIds.h"
#include "gameobjects/GameObjectIds.h"
#include "physics/PhysicsIds.h"
#include "world/WorldIds.h"

namespace kelv::sarn::rend {

// Ids are compared as plain numbers: two interfaces that one object answers to must not share a
// value.
constexpr u32 IID_IVertexBlock = 500001;
constexpr u32 IID_IIndexBlock = 500002;
constexpr u32 IID_IMemVertexBlock = 684731723;
constexpr u32 IID_IMemIndexBlock = 548158321;
constexpr u32 CID_MemIndexBlock = 648317435;
// Above 2147483647, the largest signed 32-bit value, hence the u suffix; ids belong in unsigned
// variables.
constexpr u32 CID_MemVertexBlock = 3217567133u;

constexpr u32 IID_IScaleFilter = 500026;

constexpr u32 CID_RenderView = 184730624;

} // namespace kelv::sarn::rend

namespace kelv::sarn::tool {

using io::CID_ProjectileTemplate;
using physics::CID_EngineTemplate;
using physics::CID_FloatingBundleTemplate;
using physics::CID_SpringTemplate;
using physics::CID_WingTemplate;
using vh::gameobjects::CID_ObjectSpawnerTemplate;
using world::CID_EffectBundleTemplate;
using world::CID_SpawnPointTemplate;
using world::IID_IPlayerControlObjectTemplate;
using world::IID_ISpawnPoint;

constexpr u32 IID_IToolMaya = 850000;
constexpr u32 CID_ToolMaya = 850001;
constexpr u32 IID_ITool = 850006;
constexpr u32 IID_IToolBenchmark = 850007;
constexpr u32 CID_ToolBenchmark = 850008;

// Template classes the administration tells apart.
using world::CID_EmitterTemplate;
using vh::gameobjects::CID_FireArmsTemplate;
using vh::gameobjects::CID_FireArmsBundleTemplate;
using vh::gameobjects::CID_VHSpawnPointTemplate;
using vh::gameobjects::CID_ControlPointTemplate;

} // namespace kelv::sarn::tool
