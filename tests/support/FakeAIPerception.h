#pragma once
// What the AI perceives of the world, as fields the test sets: the grid's
// objects by id, the segments that are blocked, what a line hits and the
// ground's height.
#include <functional>
#include <vector>

#include "game/ai/IAIPerception.h"

namespace vhtest {

class FakeAIPerception : public kelv::vh::ai::IAIPerception {
public:
    using IObject = kelv::sarn::world::IObject;
    using Pos3 = kelv::sarn::Pos3;
    using Vec3 = kelv::sarn::Vec3;

    const IObject* getObject(kelv::sarn::u32 id) const override
    {
        const auto found = objects.find(id);
        return found == objects.end() ? nullptr : found->second;
    }
    const kelv::sarn::world::ObjectMap& getObjects() const override { return objects; }
    // Every object of the grid counts as near.
    void getObjectsNear(const Pos3&, float, std::vector<const IObject*>& out,
                        kelv::sarn::world::ObjectPredicator* predicator) const override
    {
        for (const auto& [id, object] : objects)
            if (predicator == nullptr || predicator->predicate(object))
                out.push_back(object);
    }
    bool isLineBlocked(const Pos3& origin, const Vec3& ray) const override
    {
        return blocked && blocked(origin, ray);
    }
    bool intersectLine(const Pos3&, const Vec3&, kelv::sarn::world::ObjectPredicator&, const IObject*& hit,
                       Vec3& point) const override
    {
        if (lineHit == nullptr)
            return false;
        hit = lineHit;
        point = hitPoint;
        return true;
    }
    float getTerrainHeight(float, float) const override { return height; }

    kelv::sarn::world::ObjectMap objects;
    std::function<bool(const Pos3&, const Vec3&)> blocked;
    // What every line hits, and where; null hits nothing.
    const IObject* lineHit = nullptr;
    Vec3 hitPoint;
    float height = 0.0f;
};

} // namespace vhtest
