#pragma once
// One flare sprite or corona of a lens flare. The template owns its flares;
// each object made from it claims them in turn as their owner.
#include <string>

#include "base/IBase.h"
#include "base/math/BaseVector2.h"
#include "base/math/BaseVector3.h"
#include "base/math/BaseVector4.h"

namespace kelv::sarn::world {

class LensFlare;

class Flare {
public:
    static constexpr u32 c_corona = 0x1;

    Flare() = default;
    ~Flare();
    Flare(const Flare&) = delete;
    Flare& operator=(const Flare&) = delete;

    bool isCorona() const { return (m_flags & c_corona) != 0; }

    IBase* m_texture = nullptr;
    LensFlare* m_owner = nullptr;
    int m_index = 0;
    std::string m_name;
    float m_rotFactor = 0.0f;
    float m_posFactor = 0.0f;
    Vec3 m_position{0.0f, 0.0f, 0.0f};
    Vec4 m_color;
    Vec4 m_color2;
    Vec4 m_vertexColor;
    Vec2 m_size{0.0f, 0.0f};
    Vec2 m_size2{0.0f, 0.0f};
    float m_halfWidth = 0.0f;
    float m_halfHeight = 0.0f;
    float m_rotation = 0.0f;
    u32 m_flags = 0;
    float m_fadeAngleFactor = 0.0f;
};

} // namespace kelv::sarn::world
