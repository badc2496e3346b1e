#pragma once
// The class and interface ids of the geometry subsystem, and the class ids
// that a standard mesh file may name in its collision and portal sections
// (those classes belong to the collision subsystem; the file format names
// them), with the interface of the grid collision mesh.
#include "base/IBase.h"
#include "world/WorldIds.h"

namespace kelv::sarn::geom {

constexpr u32 CID_SimpleCollisionMesh = 0xeb97c2fau;
constexpr u32 CID_GridCollisionMesh = 0x62fcc2feu;
constexpr u32 CID_PortalMesh = 0x99c3c2fcu;
constexpr u32 IID_IGridCollisionMesh = 0x852dc2fdu;

constexpr u32 CID_NullHeightMap = 0x5E5BEEFEu;
constexpr u32 CID_NullTerrain = 0x173BE5FFu;
constexpr u32 CID_GeometryTemplateManager = 0x72F091FDu;
constexpr u32 CID_StandardMeshTemplate = 0x838F54FDu;
constexpr u32 CID_GenericHeightMap = 0x8B039BFDu;
constexpr u32 CID_SkeletonCollisionMeshTemplate = 0x9EA71D5Eu;
constexpr u32 CID_TreeMeshTemplate = 0x12F55800u;
constexpr u32 CID_SimpleGeomTemplate = 0x6B6B8FFDu;
constexpr u32 CID_SimpleGeom = 0x53EA10FEu;
constexpr u32 CID_AnimatedMeshTemplate = 0x870CA650u;
constexpr u32 CID_ParticleSystemTemplate = 0x08855400u;
constexpr u32 CID_SkidMarkTemplate = 0xB7F789FCu;
constexpr u32 CID_StandardMeshRenderer = 0x044C881Cu;
constexpr u32 CID_PatchTerrainTemplate = 0x3AB14E7Eu;

constexpr u32 IID_IHeightMap = 0x6FB4F5FDu;
constexpr u32 IID_IHeightMapDeformable = 0x6C5FC3FDu;
constexpr u32 IID_IGeometryTemplateManager = 0x95AD62FCu;
constexpr u32 IID_IStandardMeshTemplate = 0x43B6C2FEu;
constexpr u32 IID_IRenderable = 0xADCBF4FCu;
constexpr u32 IID_ITerrain = 0x5FC276FEu;
constexpr u32 IID_ITerrainTemplate = 0x5A64AB1Eu;
constexpr u32 IID_ISkeletonCollisionMesh = 0x281F41FFu;
constexpr u32 IID_ITreeMeshTemplate = 0xE1E1E7FBu;
constexpr u32 IID_ISimpleGeomTemplate = 0x6A48B0FEu;
constexpr u32 IID_ISimpleGeom = 0x6C543CFDu;
constexpr u32 IID_IAnimatedMeshTemplate = 0x0D73939Fu;
constexpr u32 IID_IAnimatedMesh = 0x1F246123u;
constexpr u32 IID_ISkidMarkTemplate = 0xAD3366FCu;
constexpr u32 IID_ISkidMark = 0x047F7400u;
constexpr u32 IID_IStandardMeshRenderer = 0x822B03FFu;
constexpr u32 IID_ILightSampleable2 = 0xB99F8EFCu;
constexpr u32 IID_ILightSampling2 = 0xB19EC2FCu;

} // namespace kelv::sarn::geom
