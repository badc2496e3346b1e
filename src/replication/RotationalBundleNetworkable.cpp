/*
 * Carries a rotational bundle's angles, speeds and excess pitch input from one peer to another.
 * init derives from the template which bits may be sent, and updateStateMask records the bundle
 * and marks the differences. On the receiving side afterRead cleans up decoded values, apply
 * writes an entry into the bundle on a restart only, and predict turns the bundle at other times
 * from the ring. Both ways into the bundle end in setState(), called once the new speeds and
 * angles are in place.
 */
#include "replication/RotationalBundleNetworkable.h"

#include <cmath>
#include <cstring>

#include "base/Debug.h"
#include "net/BaseLineData.h"
#include "world/RotationalBundle.h"
#include "world/RotationalBundleTemplate.h"

namespace kelv::sarn::world {

namespace {

constexpr int c_noInput = 55;
constexpr float c_zeroBelow = 0.001f;

} // namespace

// fmod keeps the sign and leaves less than one turn, so a single correction is enough: 725 gives
// 5, 190 gives -170 and -190 gives 170. Both 180 and -180 stay as they are.
float RotationalBundleNetworkable::wrapAngle(float degrees)
{
    float a = std::fmod(degrees, 360.0f);
    if (a > 180.0f)
        a -= 360.0f;
    else if (a < -180.0f)
        a += 360.0f;
    return a;
}

RotationalBundle* RotationalBundleNetworkable::bundle() const { return static_cast<RotationalBundle*>(m_owner); }

const RotationalBundleTemplate* RotationalBundleNetworkable::bundleTemplate() const
{
    return dynamic_cast<const RotationalBundleTemplate*>(bundle()->m_template);
}

// The speed's 16 bits are spread over this range, so both peers need the same template limits or a
// speed decodes to another value. A limit of 50, or of -50, gives 800.
float RotationalBundleNetworkable::speedRange(int axis) const
{
    const RotationalBundleTemplate* t = bundleTemplate();
    return t ? 16.0f * std::fabs(t->m_maxSpeed[axis]) : 0.0f;
}

FieldTable<RotationalBundleNetworkable> RotationalBundleNetworkable::fields()
{
    using R = Fields<RotationalBundleNetworkable>;
    using N = RotationalBundleNetworkable;
    using E = RotationalBundleUpdate;
    // The table is shared by all instances, while a speed's range depends on the bundle's
    // template. The speed rows therefore carry a function that asks the instance in place of a
    // fixed range.
    static constexpr Field<N> rows[] = {
        R::rangedAxis(BYawAngle, &E::angle, 0, c_fieldBits, c_angleRange),
        R::rangedAxis(BPitchAngle, &E::angle, 1, c_fieldBits, c_angleRange),
        R::rangedAxis(BRollAngle, &E::angle, 2, c_fieldBits, c_angleRange),
        R::rangedAxis(BYawSpeed, &E::speed, 0, c_fieldBits, 0.0f, [](const N& n) { return n.speedRange(0); }),
        R::rangedAxis(BPitchSpeed, &E::speed, 1, c_fieldBits, 0.0f, [](const N& n) { return n.speedRange(1); }),
        R::rangedAxis(BRollSpeed, &E::speed, 2, c_fieldBits, 0.0f, [](const N& n) { return n.speedRange(2); }),
        R::ranged(BPitchExcessInput, &E::excessInput, c_fieldBits, c_excessInputRange),
    };
    static_assert(distinctMembers<N>(rows));
    return rows;
}

bool RotationalBundleNetworkable::init(void* ownerObject)
{
    // The pointer must have been passed as an IObject*, as a cast from void* cannot adjust it from
    // another base.
    auto* b = dynamic_cast<RotationalBundle*>(static_cast<IObject*>(ownerObject));
    if (!b)
        return false;
    if (!bindOwner(b))
        return false;
    m_sendMask = 0;
    if (const RotationalBundleTemplate* t = bundleTemplate()) {
        for (int axis = 0; axis < 3; ++axis) {
            if (t->getInputTo(axis) == c_noInput)
                continue;
            // The shifts rely on the yaw, pitch and roll bits lying next to each other in the
            // order of the axes. A bundle driven in pitch alone, without automatic reset, gets
            // 0x02 and 0x10, thus 0x12.
            m_sendMask |= BYawAngle << axis;
            if (!t->m_automaticReset)
                m_sendMask |= BYawSpeed << axis;
        }
        if (t->getRememberExcessInput())
            m_sendMask |= BPitchExcessInput;
    }
    UPDATE& e = m_history[0];
    e.angle = b->m_angle;
    e.speed = b->m_speed;
    e.excessInput = b->m_excessInput.y;
    return true;
}

// Wrapping the angles also keeps them inside c_angleRange, over which their fields are coded.
void RotationalBundleNetworkable::updateStateMask(unsigned int* mask)
{
    if (!m_history || (bundle()->m_flags & OFDisabled))
        return;
    const RotationalBundle* b = bundle();
    const UPDATE* prev = nullptr;
    UPDATE& cur = nextRecord(prev);
    // Recorded within one turn, so an angle that stays put is unchanged.
    for (int axis = 0; axis < 3; ++axis)
        cur.angle[axis] = wrapAngle(b->m_angle[axis]);
    cur.speed = b->m_speed;
    cur.excessInput = b->m_excessInput.y;
    markChanges(cur, *prev, mask);
}

// A tiny remainder in a decoded speed would make predict turn a resting bundle slowly, so it is
// set to exactly zero. Fields for which floatOf gives no float are passed over.
void RotationalBundleNetworkable::afterRead(io::BitStream&, UPDATE& e)
{
    for (const Field<RotationalBundleNetworkable>& f : fields())
        if (float* v = fieldcodec::floatOf(f, e); v && std::fabs(*v) < c_zeroBelow)
            *v = 0.0f;
}

void RotationalBundleNetworkable::apply(const UPDATE& e, unsigned mask, bool restart)
{
    // Ordinary updates are left to predict, which reads them from the ring. Received excess input
    // reaches the bundle only here.
    if (!restart)
        return;
    RotationalBundle* b = bundle();
    b->m_speed = e.speed;
    b->m_angle = e.angle;
    b->m_input = e.spare;
    if (mask & BPitchExcessInput)
        b->m_excessInput.y = e.excessInput;
    b->setState();
}

bool RotationalBundleNetworkable::getBaseLine(io::BaseLineData& baseline)
{
    // A refusal leaves both the data and the cursor untouched.
    if (!m_history || baseline.m_position > c_lastBaseLineStart)
        return false;
    const UPDATE& e = m_history[m_newestIndex];
    const float values[6] = {e.speed.x, e.speed.y, e.speed.z, e.angle.x, e.angle.y, e.angle.z};
    std::memcpy(baseline.m_data + 2u * baseline.m_position, values, sizeof(values));
    baseline.m_position = static_cast<std::uint16_t>(baseline.m_position + c_baseLineUnits);
    return true;
}

void RotationalBundleNetworkable::applyToBundle(const Vec3& speed, const Vec3& angle)
{
    RotationalBundle* b = bundle();
    b->m_speed = speed;
    b->m_angle = angle;
    b->setState();
}

void RotationalBundleNetworkable::predict(float time)
{
    if (m_firstUpdate || !m_history)
        return;
    const UPDATE& n = m_history[m_newestIndex];
    const io::PredictionMode mode = getPredictionMode();
    if (mode == io::PMNone) {
        applyToBundle(n.speed, n.angle);
        return;
    }
    if (mode != io::PMLinear)
        return;
    const ReplicationTimes times = replicationTimes();
    const float t = time - times.interpolation;
    if (t > n.time && t - n.time <= times.extrapolation) {
        if (m_historyCount < 2) {
            const float f = times.extrapolation > 0.0f ? (t - n.time) / times.extrapolation : 0.0f;
            applyToBundle(n.speed, n.angle + n.speed * f);
            return;
        }
        const UPDATE& p = beforeNewest();
        const float dt = n.time - p.time;
        // Two entries with the same time would make the division below fail, so the extrapolation
        // limit stands in as the span.
        const float span = dt != 0.0f ? dt : times.extrapolation;
        const float f = span != 0.0f ? (t - n.time) / span : 0.0f;
        // Carries on the line through the last two entries: with angles 10 at 1000 ms and 20 at
        // 1100 ms, t = 1150 gives f = 0.5 and an angle of 25.
        applyToBundle(n.speed + (n.speed - p.speed) * f, n.angle + (n.angle - p.angle) * f);
        return;
    }
    const UPDATE* lo = nullptr;
    const UPDATE* hi = nullptr;
    float k = 0.0f;
    if (t <= n.time && linearPair(t, lo, hi, k)) {
        // Angles go the shorter way round across the half turn; speeds are
        // no angles and blend as they are.
        const auto blend = [k](const Vec3& from, const Vec3& to, bool angles) {
            Vec3 out;
            for (int axis = 0; axis < 3; ++axis) {
                float x = from[axis], y = to[axis];
                // From 170 to -170 the plain difference is -340, so -170 is taken as 190 and the
                // blend covers 20 degrees. The result is not wrapped back: k = 0.75 gives 185.
                if (angles && std::fabs(y - x) > 180.0f) {
                    if (x < 0.0f)
                        x += 360.0f;
                    else if (y < 0.0f)
                        y += 360.0f;
                }
                out[axis] = x + k * (y - x);
            }
            return out;
        };
        applyToBundle(blend(lo->speed, hi->speed, false), blend(lo->angle, hi->angle, true));
        return;
    }
    // Holds the newest entry when t is past the extrapolation limit or no two entries can be
    // blended.
    applyToBundle(n.speed, n.angle);
}

} // namespace kelv::sarn::world
