#pragma once
// An emitter template as an effect bundle sees one: the two switches it
// reads, and objects that record every message they receive. It registers
// under an id of its own, so a real emitter class can sit beside it.
#include <vector>

#include "effects/EffectIds.h"
#include "effects/IEmitterTemplate.h"
#include "world/Objects.h"
#include "world/templ/ObjectTemplate.h"

namespace vhtest {

constexpr kelv::sarn::u32 c_fakeEmitterClass = 50581;

class FakeEmitterObject : public kelv::sarn::world::PlayerObject {
public:
    explicit FakeEmitterObject(const kelv::sarn::world::IObjectTemplate* t) : kelv::sarn::world::PlayerObject(t) {}
    void handleMessage(kelv::sarn::world::TemplateMessage message, kelv::sarn::world::IPlayer* player) override
    {
        messages.push_back(static_cast<int>(message));
        players.push_back(player);
    }

    std::vector<int> messages;
    std::vector<kelv::sarn::world::IPlayer*> players;
};

class FakeEmitterTemplate : public kelv::sarn::world::ObjectTemplate, public kelv::sarn::world::IEmitterTemplate {
public:
    using u32 = kelv::sarn::u32;

    u32 addRef() override { return ++m_refs; }
    u32 release() override
    {
        const u32 n = --m_refs;
        if (n == 0)
            delete this;
        return n;
    }
    kelv::sarn::IBase* queryInterface(u32 iid) override
    {
        using namespace kelv::sarn::world;
        if (iid == kelv::sarn::IID_IBase || iid == IID_IObjectTemplate)
            return static_cast<IObjectTemplate*>(this);
        if (iid == IID_IEmitterTemplate)
            return static_cast<IEmitterTemplate*>(this);
        return nullptr;
    }
    u32 getClassID() const override { return kelv::sarn::world::CID_EmitterTemplate; }
    const kelv::sarn::world::IObjectTemplate* queryImplementation(u32 classId) const override
    {
        return classId == kelv::sarn::world::CID_EmitterTemplate ? this : ObjectTemplate::queryImplementation(classId);
    }
    kelv::sarn::world::IObject* createObject() override { return new FakeEmitterObject(this); }

    bool getStartAtCreation() const override { return startAtCreation; }
    bool getIsSpawnEffect() const override { return isSpawnEffect; }

    bool startAtCreation = false;
    bool isSpawnEffect = false;

private:
    u32 m_refs = 1;
};

} // namespace vhtest
