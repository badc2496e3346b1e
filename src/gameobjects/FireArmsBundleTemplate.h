#pragma once
// The template of a bundle whose firearm children act as one weapon: its own
// rate of fire and reload pause pace the shots it hands on, one firearm in
// turn or all at once. The magazine count and the input channels are kept
// for the AI and the script; the bundle itself does not read them.
#include <string>

#include "gameobjects/GameObjectIds.h"
#include "io/Input.h"
#include "world/BundleTemplate.h"

namespace kelv::vh::gameobjects {

class FireArmsBundleTemplate : public sarn::world::BundleTemplate {
public:
    FireArmsBundleTemplate() = default;

    sarn::u32 getClassID() const override { return CID_FireArmsBundleTemplate; }
    const sarn::world::IObjectTemplate* queryImplementation(sarn::u32 classId) const override;
    bool makeScript(sarn::io::IStream* stream) override;
    // The template's own lines, after those of its bases.
    std::string ownScript() const;

    // Setters refuse, with a warning, what could not be a count, a channel
    // or a time, and keep the old value.
    void setNumOfMag(int value);
    void setInputFire(int channel);
    void setInputReload(int channel);
    void setReloadTime(float seconds);
    // Shots per second: a divisor, so positive.
    void setRoundOfFire(float perSecond);
    void setFireAllAtOnce(bool on) { m_fireAllAtOnce = on; }

    int getNumOfMag() const { return m_numOfMag; }
    int getInputFire() const { return m_inputFire; }
    int getInputReload() const { return m_inputReload; }
    float getReloadTime() const { return m_reloadTime; }
    float getRoundOfFire() const { return m_roundOfFire; }
    bool getFireAllAtOnce() const { return m_fireAllAtOnce; }

protected:
    ~FireArmsBundleTemplate() override = default;
    sarn::world::IObject* constructObject() override;

private:
    int m_numOfMag = 3;
    int m_inputFire = sarn::io::PIFire;
    int m_inputReload = sarn::io::PIAction;
    float m_reloadTime = 1.0f;
    float m_roundOfFire = 10.0f;
    bool m_fireAllAtOnce = false;
};

} // namespace kelv::vh::gameobjects
