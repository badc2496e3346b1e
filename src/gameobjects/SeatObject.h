#pragma once
// A seat below a vehicle position: it holds the occupant's soldier as its
// child at its own place and gives it the seat's pose.
#include "gameobjects/ISeatObject.h"
#include "gameobjects/SeatObjectTemplate.h"
#include "world/Bundle.h"

namespace kelv::vh::gameobjects {

class SeatObject : public sarn::world::Bundle, public ISeatObject {
public:
    explicit SeatObject(SeatObjectTemplate* t);

    u32 addRef() override { return Bundle::addRef(); }
    u32 release() override { return Bundle::release(); }
    sarn::IBase* queryInterface(u32 iid) override;

    void enter(sarn::world::IPlayer* player) override;
    void exit() override;
    int getSeatFlags() const override { return m_seatTemplate->getSeatFlags(); }
    sarn::world::IObject* getSeatedObject() const { return m_seated; }

private:
    const SeatObjectTemplate* m_seatTemplate;
    // Not owned: the occupant's soldier.
    sarn::world::IObject* m_seated = nullptr;
};

static_assert(sizeof(SeatObject) <= sarn::world::c_objectBlockSize);

} // namespace kelv::vh::gameobjects
