#pragma once
// The knowledge model as the AI's framework reads it: an AI object with its
// plug-ins, information records registered in the current information pool,
// player wrappers, the environment, and the factory that makes the last two.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ai/core/IAIEnvironment.h"
#include "ai/knowledge/IAIPlayer.h"
#include "ai/knowledge/IKnowledgeFactory.h"
#include "ai/knowledge/Information.h"
#include "ai/knowledge/InformationPool.h"
#include "world/IPlayer.h"

namespace vhtest {

class FakeAIObject : public kelv::vh::ai::IAIObject {
public:
    using Pos3 = kelv::sarn::Pos3;

    kelv::sarn::u32 addRef() override { return 1; }
    kelv::sarn::u32 release() override { return 1; }
    kelv::sarn::IBase* queryInterface(kelv::sarn::u32 iid) override
    {
        return iid == kelv::sarn::IID_IBase || iid == kelv::vh::ai::IID_IAIObject ? this : nullptr;
    }
    void init() override {}
    void setObject(kelv::sarn::world::IObject* o) override { object = o; }
    kelv::sarn::world::IObject* getObject() override { return object; }
    Pos3 getPosition() override { return position; }
    kelv::sarn::Mat4 getTransformation() override { return {}; }
    void setSide(int s) override { side = s; }
    int getSide() override { return side; }
    void update() override {}
    void removeFromGrid() override {}
    void reInsertInGrid() override {}
    void positionChanged() override { ++moves; }
    unsigned getFlags() override
    {
        unsigned flags = 0;
        for (const auto& [kind, plugIn] : plugIns)
            flags |= 1u << kind;
        return flags;
    }
    kelv::vh::ai::IAIObjectPlugIn* getPlugIn(int kind) override
    {
        const auto it = plugIns.find(kind);
        return it == plugIns.end() ? nullptr : it->second;
    }
    unsigned getInformation(int s) override { return information.count(s) ? information[s] : 0u; }
    std::string getObjectTypeName() override { return typeName; }
    bool isPrimary() override { return primary == nullptr; }
    kelv::vh::ai::IAIObject* getPrimaryObject() override { return primary ? primary : this; }

    kelv::sarn::world::IObject* object = nullptr;
    Pos3 position;
    int side = 1;
    int moves = 0;
    std::map<int, kelv::vh::ai::IAIObjectPlugIn*> plugIns; // not owned
    std::map<int, unsigned> information;                   // handles by side
    std::string typeName = "thing";
    kelv::vh::ai::IAIObject* primary = nullptr; // set for a part of a composite object
};

class FakeAIObjectPhysical : public kelv::vh::ai::IAIObjectPhysical {
public:
    bool hasPhysicsEnabled() override { return enabled; }
    bool enablePhysics(int side) override
    {
        enabledFor.push_back(side);
        enabled = true;
        return true;
    }
    int getStrengthType() override { return strengthType; }
    bool enabled = false;
    std::vector<int> enabledFor;
    int strengthType = 0;
};

class FakeAIObjectUnit : public kelv::vh::ai::IAIObjectUnit {
public:
    void setTimeOfLastExit(float t) override { lastExit = t; }
    float lastExit = -1.0f;
};

class FakeAIObjectMobile : public kelv::vh::ai::IAIObjectMobile {
public:
    float getSoundSphereRadius() override { return radius; }
    float radius = 0.0f;
};

class FakeAIWeapon : public kelv::vh::ai::IAIWeapon {
public:
    float getTimeOfFiring() override { return firedAt; }
    float getSoundSphereRadius() override { return radius; }
    const kelv::vh::ai::WeaponTemplate* getWeaponTemplate() override { return weaponTemplate; }
    float firedAt = 0.0f;
    float radius = 0.0f;
    const kelv::vh::ai::WeaponTemplate* weaponTemplate = nullptr;
};

class FakeAIObjectArmament : public kelv::vh::ai::IAIObjectArmament {
public:
    kelv::vh::ai::IAIWeapon* getLastFiredWeapon() override { return weapon; }
    // The weapon index answered for any activation.
    int getWeaponIdFromActivationId(int, int) override { return weaponIndex; }
    kelv::vh::ai::IAIWeapon* weapon = nullptr;
    int weaponIndex = -1;
};

class FakePIMobile : public kelv::vh::ai::IPIMobile {
public:
    float getSpeedMagnitude() override { return speed; }
    float speed = 0.0f;
};

class FakePIArmament : public kelv::vh::ai::IPIArmament {
public:
    void rearm(float amount, int side) override { rearms.push_back({amount, side}); }
    int getActiveWeapon() override { return active; }
    kelv::vh::ai::IAIWeapon* getWeapon(int index) override { return index == active ? weapon : nullptr; }
    std::vector<std::pair<float, int>> rearms;
    int active = -1;
    kelv::vh::ai::IAIWeapon* weapon = nullptr;
};

class FakePIPhysical : public kelv::vh::ai::IPIPhysical {
public:
    int getStrengthType() override { return strengthType; }
    int strengthType = 0;
};

class FakePIUnit : public kelv::vh::ai::IPIUnit {
public:
    const float* getBattleStrengths() override { return strengths; }
    float strengths[6] = {};
};

// A record that registers itself in the current pool, so bots can name it
// by handle; it frees its handle when it goes.
class FakeInformation : public kelv::vh::ai::Information {
public:
    using Pos3 = kelv::sarn::Pos3;

    explicit FakeInformation(kelv::vh::ai::IAIObject* object = nullptr, Pos3 at = {}) : aiObject(object), position(at)
    {
        if (kelv::vh::ai::informationManager && kelv::vh::ai::informationManager->pool) {
            m_pool = kelv::vh::ai::informationManager->pool;
            handle = m_pool->allocateHandle(this);
        }
    }
    ~FakeInformation() override
    {
        if (m_pool)
            m_pool->freeHandle(handle);
    }
    FakeInformation(const FakeInformation&) = delete;
    FakeInformation& operator=(const FakeInformation&) = delete;

    kelv::vh::ai::IAIObject* getAIObject() override { return aiObject; }
    Pos3 getPosition() override { return position; }
    unsigned getPlugInFlags() override
    {
        unsigned flags = 0;
        for (const auto& [kind, plugIn] : plugIns)
            flags |= 1u << kind;
        return flags;
    }
    kelv::vh::ai::IInformationPlugIn* getPlugIn(int kind) override
    {
        const auto it = plugIns.find(kind);
        return it == plugIns.end() ? nullptr : it->second;
    }
    float getWeight() override { return weight; }
    void setWeight(float w) override { weight = w; }
    unsigned getTypes() override { return types; }
    void setTime(float t) override { times.push_back(t); }

    kelv::vh::ai::IAIObject* aiObject;
    Pos3 position;
    float weight = 0.0f;
    std::map<int, kelv::vh::ai::IInformationPlugIn*> plugIns; // not owned
    unsigned handle = 0;
    unsigned types = 0;
    std::vector<float> times;

private:
    std::shared_ptr<kelv::vh::ai::InformationPool> m_pool;
};

// A fresh information pool for a test, the one before it back afterwards.
class ScopedInformationPool {
public:
    ScopedInformationPool() : m_previous(kelv::vh::ai::informationManager)
    {
        m_manager.pool = std::make_shared<kelv::vh::ai::InformationPool>();
        kelv::vh::ai::informationManager = &m_manager;
    }
    ~ScopedInformationPool() { kelv::vh::ai::informationManager = m_previous; }
    ScopedInformationPool(const ScopedInformationPool&) = delete;
    ScopedInformationPool& operator=(const ScopedInformationPool&) = delete;

private:
    kelv::vh::ai::InformationManager* m_previous;
    kelv::vh::ai::InformationManager m_manager;
};

class FakeAIPlayer : public kelv::vh::ai::IAIPlayer {
public:
    explicit FakeAIPlayer(kelv::sarn::world::IPlayer* p = nullptr) : player(p) {}
    void setPlayer(kelv::sarn::world::IPlayer* p) override { player = p; }
    kelv::sarn::world::IPlayer* getPlayer() const override { return player; }
    std::string getName() const override { return player ? player->getName() : std::string(); }
    void setViewDistance(float d) override { viewDistance = d; }
    void setSpawnGroup(int g) override { spawnGroup = g; }
    bool getIsAlive() override { return alive; }
    int getSide() override { return side; }
    kelv::vh::ai::IAIObject* getCurrentVehicle() override { return vehicle; }
    kelv::vh::ai::IAIObject* getSoldier() override { return soldier; }
    void getCameraLookAtTransformation(kelv::sarn::Mat4& out) override
    {
        out = kelv::sarn::Mat4();
        out.setTranslation(camera);
    }
    float getFieldOfViewModifier() override { return fieldOfView; }

    kelv::sarn::world::IPlayer* player;
    float viewDistance = 0.0f;
    int spawnGroup = -1;
    bool alive = true;
    int side = 1;
    kelv::vh::ai::IAIObject* vehicle = nullptr;
    kelv::vh::ai::IAIObject* soldier = nullptr;
    kelv::sarn::Pos3 camera;
    float fieldOfView = 1.0f;
};

class FakeAIEnvironment : public kelv::vh::ai::IAIEnvironment {
public:
    void giveDamage(kelv::vh::ai::Information* information, kelv::vh::ai::Bot* attacker, float damage) override
    {
        calls.push_back({information, attacker, damage});
    }
    struct Call {
        kelv::vh::ai::Information* information;
        kelv::vh::ai::Bot* attacker;
        float damage;
    };
    std::vector<Call> calls;
};

// Wrappers as the test sets them up per game player, else plain ones.
class FakeKnowledgeFactory : public kelv::vh::ai::IKnowledgeFactory {
public:
    kelv::vh::ai::IAIPlayer* makeAIPlayer(kelv::sarn::world::IPlayer* player) override
    {
        auto* made = new FakeAIPlayer(player);
        if (onWrap)
            onWrap(*made);
        return made;
    }
    kelv::vh::ai::IAIEnvironment* makeEnvironment() override
    {
        environment = std::make_unique<FakeAIEnvironment>();
        return environment.get();
    }
    std::function<void(FakeAIPlayer&)> onWrap;
    std::unique_ptr<FakeAIEnvironment> environment;
};

} // namespace vhtest
