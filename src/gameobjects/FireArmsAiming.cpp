// Aiming: the spread every shot reads, zooming the process's view and the
// carrying soldier's camera, the weapon's kick after a shot, and the record
// of recent recoil shots.
#include <algorithm>
#include <cmath>

#include "gameobjects/FireArms.h"
#include "gameobjects/FireArmsTemplate.h"
#include "gameobjects/VHSoldier.h"
#include "world/IRenderView.h"

namespace kelv::vh::gameobjects {

using namespace sarn;

namespace {

// The view moves this many radians a second.
constexpr float c_fovSpeed = 5.0f;
// A pending zoom: in as soon as the soldier looks through its own eyes.
constexpr float c_zoomPending = 10000.0f;

// Answers 0 when the process has no render view.
float viewFov()
{
    return rend::renderView ? rend::renderView->getFieldOfView() : 0.0f;
}

void setViewFov(float fov)
{
    if (rend::renderView != nullptr)
        rend::renderView->setFieldOfView(fov);
}

} // namespace

VHSoldier* FireArms::carryingSoldier() const
{
    auto* parent = static_cast<IObject*>(m_parent);
    return isSoldier(parent) ? dynamic_cast<VHSoldier*>(parent) : nullptr;
}

// The fire spread falls by a fixed amount per call, not per second, and stops at zero. With a fire
// spread of 0.5, a decrease of 0.2 and a minDev of 0.1, the total becomes 0.3 + 0.1 = 0.4. The
// AI's share counts for one call and is then cleared, so it has to be set again.
void FireArms::updateDeviation(bool)
{
    const FireArmsSettings& s = settings();
    m_fireSpread = std::max(m_fireSpread - s.fireDevDecrease, 0.0f);
    m_totalSpread = m_fireSpread + s.minDev + m_aiSpread;
    m_aiSpread = 0.0f;
}

void FireArms::setAIDeviation(float d)
{
    if (!std::isfinite(d))
        d = 0.0f;
    // Set before the update so that the total includes it at once, and again afterwards because
    // updateDeviation clears it and the next update must still find it.
    m_aiSpread = d;
    updateDeviation(false);
    m_aiSpread = d;
}

// m_zoomFov is -1 when not zoomed, c_zoomPending while waiting, and otherwise the field of view to
// go back to. m_fovTarget is where the view is heading, or -1 when it rests. Zooming from 1.0 to
// 0.3 stores 1.0 and aims at 0.3; zooming out aims at 1.0 and resets m_zoomFov to -1.
void FireArms::setZoom(bool on)
{
    const FireArmsSettings& s = settings();
    if (s.zoomFov < 0.0f)
        return;
    m_zoomDelay = -1.0f;
    VHSoldier* soldier = carryingSoldier();
    if (on) {
        if (m_zoomFov != -1.0f)
            return;
        if (soldier != nullptr && soldier->m_isFirstPerson == 0) {
            m_zoomFov = c_zoomPending;
            return;
        }
        // A zoom-out still under way has the unzoomed value as its target. Taking that instead of
        // the half-way view keeps quick toggling from shifting the value to return to.
        m_zoomFov = m_fovTarget == -1.0f ? viewFov() : m_fovTarget;
        m_fovTarget = s.zoomFov;
        updateFlags(world::OFHasUpdate | world::OFFrameUpdate, 0);
        if (s.soldierZoomFov > 0.0f && soldier != nullptr) {
            soldier->m_fovModifierTarget = s.soldierZoomFov;
            soldier->m_handsOffsetTarget = s.soldierZoomPosition;
        }
    } else {
        if (m_zoomFov > 0.0f && m_zoomFov < c_zoomPending) {
            if ((m_flags & world::OFDisabled) == 0) {
                m_fovTarget = m_zoomFov;
                updateFlags(world::OFHasUpdate | world::OFFrameUpdate, 0);
            } else {
                m_fovTarget = -1.0f;
                setViewFov(m_zoomFov);
            }
            if (soldier != nullptr) {
                soldier->m_fovModifierTarget = 1.0f;
                soldier->m_handsOffsetTarget = s.soldierCameraPosition;
            }
        } else if (m_zoomFov < 0.0f && m_fovTarget > 0.0f) {
            m_zoomFov = m_fovTarget;
            setViewFov(m_zoomFov);
            m_fovTarget = -1.0f;
        }
        m_zoomFov = -1.0f;
    }
    m_zoomed = m_zoomFov >= 0.0f;
}

void FireArms::handleFrameUpdate(float dt)
{
    if (m_fovTarget == -1.0f) {
        updateFlags(0, world::OFFrameUpdate);
        return;
    }
    const float c = viewFov();
    const float t = m_fovTarget;
    // A step of 0.02 seconds moves the view by at most 0.1. The clamps below stop it at the
    // target, and the following call finds the difference within 0.001 and clears the target.
    const float step = std::isfinite(dt) ? c_fovSpeed * dt : 0.0f;
    float next = t;
    if (std::fabs(c - t) <= 0.001f)
        m_fovTarget = -1.0f;
    else if (c >= t)
        next = std::max(c - step, t);
    else
        next = std::min(c + step, t);
    setViewFov(next);
}

void FireArms::kickStep(float dt)
{
    const FireArmsSettings& s = settings();
    Mat4 m = getRelativeTransformation();
    // The rest position is taken once, before the first kick moves the weapon. Each offset is
    // added to it and not to the current position, so kicks do not add up to a drift.
    if (m_captureRestPosition) {
        m_captureRestPosition = false;
        m_restPosition = m.getTranslation();
    }
    if (m_kickTimeLeft <= 0.0f) {
        m.setTranslation(m_restPosition);
        setRelativeTransformation(m);
        return;
    }
    const Vec3 d = m.getRow(2) * (s.recoilSize * 0.05f * -0.5f);
    // The phase shrinks with the time left and reaches zero with it, so the sine brings the weapon
    // back to rest as the kick ends.
    const float phase = std::clamp(s.recoilSpeed * m_kickTimeLeft, -1000.0f, 1000.0f);
    m.setTranslation(m_restPosition + d * std::sin(phase));
    setRelativeTransformation(m);
    m_kickTime += dt;
    m_kickTimeLeft -= dt;
}

int FireArms::getRecoilCnt() const
{
    if (!settings().hasRecoilForce)
        return 0;
    const int now = currentInputIndex();
    int best = 0;
    // The newest shot wins: at input 105 an entry of 100 has age 5 and gives 15. Entries ahead of
    // the current input or 20 or more behind it count nothing.
    for (int entry : m_recoilInputs) {
        const long long age = static_cast<long long>(now) - entry;
        if (age >= 0 && age < 20)
            best = std::max(best, static_cast<int>(20 - age));
    }
    return best;
}

float FireArms::getTimeToNotAllowChange() const
{
    const float t = settings().timeToNotAllowChange;
    return t == -1.0f ? -1.0f : m_timeBetweenShots - t;
}

} // namespace kelv::vh::gameobjects
