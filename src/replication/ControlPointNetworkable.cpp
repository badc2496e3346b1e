/*
 * Copies a control point's team and enabled state into history records, marks what changed between
 * two records, and sets received values back on the point. init has to succeed first, as it binds
 * the owner through which the point is reached.
 */
#include "replication/ControlPointNetworkable.h"

#include "gameobjects/IControlPoint.h"
#include "world/IObject.h"

namespace kelv::sarn::world {

using vh::gameobjects::IControlPoint;

namespace {
constexpr int c_lastTeam = 2;
}

FieldTable<ControlPointNetworkable> ControlPointNetworkable::fields()
{
    using R = Fields<ControlPointNetworkable>;
    // The order of the rows is the order of the fields in the stream, so both peers need the same
    // table.
    static constexpr Field<ControlPointNetworkable> rows[] = {
        R::signedBits(BTeam, &ControlPointUpdate::team, c_teamBits),
        R::flag(BEnabled, &ControlPointUpdate::enabled),
    };
    static_assert(distinctMembers<ControlPointNetworkable>(rows));
    return rows;
}

IControlPoint* ControlPointNetworkable::point() const
{
    return static_cast<IControlPoint*>(owner()->queryInterface(vh::gameobjects::IID_IControlPoint));
}

bool ControlPointNetworkable::init(void* ownerObject)
{
    if (!bindWithHistory(ownerObject) || !point())
        return false;
    // The history starts from the point's real state instead of the defaults, team 0 and disabled.
    m_history[0].team = point()->getTeam();
    m_history[0].enabled = point()->getIsEnabled();
    return true;
}

void ControlPointNetworkable::updateStateMask(unsigned int* mask)
{
    if (!m_history)
        return;
    const ControlPointUpdate* prev = nullptr;
    // The call also points prev at the record to compare with.
    ControlPointUpdate& cur = nextRecord(prev);
    cur.team = point()->getTeam();
    cur.enabled = point()->getIsEnabled();
    markChanges(cur, *prev, mask);
}

void ControlPointNetworkable::apply(const ControlPointUpdate& n, unsigned mask, bool)
{
    // A peer's team: none or one of the two playing teams.
    if ((mask & BTeam) && n.team >= 0 && n.team <= c_lastTeam)
        point()->setTeam(static_cast<unsigned>(n.team));
    if (mask & BEnabled)
        point()->setIsEnabledState(n.enabled);
}

} // namespace kelv::sarn::world
