/*
 * Keeps shots in a map by bot id. Adding and removing a shot change its flags and target, and the
 * query methods read the same record through one lookup. The collision, fire, damage and miss
 * handlers do nothing, so no shot moves or passes its target by itself: a test writes the passed
 * flag, the points and the height into the record.
 */
#pragma once
// The AI's collision handler as a bot's tracked shot sees it: one settable
// projectile record per bot id, with the removals on record.
#include <map>
#include <vector>

#include "ai/core/IAICollisionHandler.h"

namespace vhtest {

class FakeBotProjectiles : public kelv::vh::ai::core::IAICollisionHandler {
public:
    using IObject = kelv::sarn::world::IObject;
    using IPlayer = kelv::sarn::world::IPlayer;
    using Vec3 = kelv::sarn::Vec3;

    struct Record {
        bool active = false;
        bool passed = false;
        Vec3 target, pre, post;
        float maxHeight = 0.0f;
    };

    void handleCollision(IObject*, IObject*, const Vec3&) override {}
    void handleProjectileTimeout(IObject*) override {}
    void handleProjectileFire(IObject*) override {}
    void handleProjectileFire(const kelv::sarn::Pos3&, IObject*, IPlayer*) override {}
    void handleProjectileDamage(IObject*, float, int, unsigned, Vec3) override {}
    void handleProjectileMiss(int, int, const Vec3&) override {}
    void handleIndirectProjectileHit(IPlayer*, kelv::vh::ai::IAIObject*, IObject*, int) override {}
    void handleIndirectProjectileHit(IPlayer*, kelv::vh::ai::IAIObject*, const kelv::sarn::Pos3&, int) override {}
    void updateBotProjectiles() override {}
    bool reset() override { return true; }
    // Drops the records outright and adds nothing to the removed list, unlike removal by bot id.
    void removeAllProjectiles() override { records.clear(); }

    void addBotProjectile(int botId, IObject*, const Vec3& target) override
    {
        // Reuses the bot's record if there is one. The points before and after and the maximum
        // height are kept, so a test can set them before the shot is fired.
        Record& r = records[botId];
        r.active = true;
        r.passed = false;
        r.target = target;
    }
    void removeBotProjectile(int botId) override
    {
        // Noted on every call, even for a bot without a shot, so repeated removals show up.
        removed.push_back(botId);
        // Switched off rather than erased, so target and points can still be read afterwards. An
        // unknown id gains an inactive record here.
        records[botId].active = false;
        records[botId].passed = false;
    }
    bool botProjectilePassedPoint(int botId) const override { return find(botId).passed; }
    void botProjectilePrePostPoints(int botId, Vec3& pre, Vec3& post) const override
    {
        pre = find(botId).pre;
        post = find(botId).post;
    }
    Vec3 botProjectilePrePoint(int botId) const override { return find(botId).pre; }
    Vec3 botProjectilePostPoint(int botId) const override { return find(botId).post; }
    Vec3 botProjectileTargetPoint(int botId) const override { return find(botId).target; }
    float botProjectileMaxHeight(int botId) const override { return find(botId).maxHeight; }

    std::map<int, Record> records;
    std::vector<int> removed; // bot ids, in order

private:
    const Record& find(int botId) const
    {
        // Unknown ids share this blank record, which lets the const queries answer false and zero
        // height without adding to the map. Being static, it outlives the returned reference.
        static const Record none;
        const auto it = records.find(botId);
        return it == records.end() ? none : it->second;
    }
};

} // namespace vhtest
