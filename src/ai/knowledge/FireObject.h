#pragma once
// What a bot is told of one shot: where it came from and went, the shooter's
// battle strengths, whether it hit the bot, when, and how much it counts.
// Fire objects come and go with every shot, so they live in a pool of their
// own; the bot that receives one owns it. When a behaviour weighs the
// dangers around a bot, known objects and shots stand side by side as
// danger objects.
#include <cstddef>

#include "ai/core/MemoryPool.h"
#include "base/math/Vector.h"

namespace kelv::vh::ai {

class FireObject {
public:
    static constexpr int c_battleStrengths = 6;

    // Copies the six strengths; null gives zeros.
    FireObject(const sarn::Pos3& origin, const sarn::Pos3& target, const float* battleStrengths, bool directHit,
               float time, float weight);

    // Null when memory is exhausted.
    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* p, std::size_t size) noexcept;

    // Whether p lies within radius of the line of fire, on the ground plane;
    // the line runs on past both ends. A shot that goes straight up or
    // down has every point on it.
    bool isWithinRadius(const sarn::Pos3& p, float radius) const;

    sarn::Pos3 origin;
    sarn::Pos3 target;
    float battleStrengths[c_battleStrengths] = {};
    bool directHit;
    float time;
    float weight;

    static MemoryPool s_pool;
};

// A known object or a shot, as a behaviour weighs dangers.
class DangerObject {
public:
    virtual ~DangerObject() = default;
    virtual bool isFireObject() const = 0;
    virtual bool isInformation() const = 0;
    // False, leaving p alone, when it stands for nothing.
    virtual bool getPosition(sarn::Pos3& p) const = 0;
    virtual const void* getPointer() const = 0;
    // Both stand for the same thing; one that stands for nothing equals none.
    bool operator==(const DangerObject& other) const
    {
        return isFireObject() == other.isFireObject() && getPointer() != nullptr && getPointer() == other.getPointer();
    }
};

class FireDanger final : public DangerObject {
public:
    explicit FireDanger(const FireObject* fire) : m_fire(fire) {}
    bool isFireObject() const override { return true; }
    bool isInformation() const override { return false; }
    // The shot's origin.
    bool getPosition(sarn::Pos3& p) const override;
    const void* getPointer() const override { return m_fire; }

private:
    const FireObject* m_fire; // not owned
};

} // namespace kelv::vh::ai
