#pragma once
// Class and interface ids of this subsystem, each defined here and nowhere else.
#include <cstdint>

namespace kelv::sarn {

using u32 = std::uint32_t;

constexpr u32 IID_IBase = 1;
constexpr u32 IID_IPersist = 2;
constexpr u32 IID_IModule = 40000;
constexpr u32 IID_IClassServer = 40003;

constexpr u32 IID_IStringInit = 40008;

constexpr u32 IID_IMemoryPool = 40005;
// The default class of IID_IMemoryPool.
constexpr u32 CID_MemoryPool = 40006;

} // namespace kelv::sarn

namespace kelv::sarn::tool {

constexpr u32 IID_ILexicon = 850002;
constexpr u32 CID_ExcelLexicon = 850003;

} // namespace kelv::sarn::tool
