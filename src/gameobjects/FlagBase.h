#pragma once
// A team's flag base. On the server it puts up its team's flag at its first
// step, lets the nearest enemy soldier take the flag while it is at home,
// and counts a capture when one of its own soldiers brings an enemy flag
// into its radius while its own flag is at home.
#include "gameobjects/FlagBaseTemplate.h"
#include "world/templ/SimpleObject.h"

namespace kelv::vh::gameobjects {

class Flag;

class FlagBase : public sarn::world::SimpleObject {
public:
    explicit FlagBase(FlagBaseTemplate* t);
    ~FlagBase() override;

    void handleUpdate(float step, u32 flags) override;
    // A flag at home moves with its base.
    void setAbsolutePosition(const sarn::Pos3& position) override;

    void reSpawnFlag();
    bool isFlagAtBase() const { return m_flagAtBase; }
    void setFlagAtBase(bool at) { m_flagAtBase = at; }
    Flag* getFlag() const { return m_flag; }
    // The flag is going away.
    void forgetFlag() { m_flag = nullptr; }

private:
    bool createFlag();
    void placeFlag();
    void refuse();

    FlagBaseTemplate* m_baseTemplate;
    bool m_flagAtBase = true;
    Flag* m_flag = nullptr;
    // Content that cannot make the flag: the base stays without one.
    bool m_refused = false;
};

static_assert(sizeof(FlagBase) <= sarn::world::c_objectBlockSize);

} // namespace kelv::vh::gameobjects
