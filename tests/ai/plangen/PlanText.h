/*
 * Turns a plan tree into text that a test can compare as one string. planText starts the walk,
 * planLines goes down the tree parent first and indents by depth, and statementLine describes a
 * single node, calling conditionText for the conditions it holds. Nothing is kept between calls;
 * the walk appends to one string passed by reference. The wording is a format that expected texts
 * depend on, so changing a label or the order of children changes each text that contains it.
 */
#pragma once
// A plan tree as text, one statement a line indented by depth, with the
// values and conditions the generators choose, so a test can hold a whole
// tree against the one it expects.
#include <cmath>
#include <cstdio>
#include <string>

#include "ai/plan/BAPAimAt.h"
#include "ai/plan/BAPConditions.h"
#include "ai/plan/BAPControls.h"
#include "ai/plan/BAPFlow.h"
#include "ai/plan/BAPLook.h"
#include "ai/plan/BAPMoveTo.h"
#include "ai/plan/BAPMoveTo3d.h"
#include "ai/plan/BAPPrecision.h"
#include "ai/plan/BAPWrappers.h"

namespace vhtest::ai {

// %g keeps six significant digits and drops trailing zeros: 3.0f gives "3" and 0.08726646f gives
// "0.0872665". Two values that differ only beyond the sixth digit therefore read the same.
inline std::string num(float v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

inline std::string point(const kelv::sarn::Vec3& p) { return "(" + num(p.x) + " " + num(p.y) + " " + num(p.z) + ")"; }

// Tries the condition classes one after another and returns at the first cast that succeeds. A
// dynamic_cast also succeeds for derived classes, so a case for a derived condition must stand
// before the case for its base. A null condition is valid and reads "none", which keeps a missing
// condition apart from one that is True or False.
inline std::string conditionText(kelv::vh::ai::BAPCondition* c)
{
    using namespace kelv::vh::ai;
    if (c == nullptr)
        return "none";
    // Calls conditionText again for each member, so nested operators come out nested. The
    // separator depends on the last character: after "And(" the first member follows directly,
    // after "And(True" comes ", ", giving "And(True, Exists)". An operator without members gives
    // "And()".
    auto list = [](const char* name, BAPBoleanOp* op) {
        std::string out = std::string(name) + "(";
        for (BAPCondition* m : op->m_conditions)
            out += (out.back() == '(' ? "" : ", ") + conditionText(m);
        return out + ")";
    };
    // These conditions store squared distances, and the text shows the plain one: 36 prints as
    // "6". Zero and negative values print as "0", so the square root is never taken of a negative
    // number.
    auto root = [](float sq) { return num(sq > 0.0f ? std::sqrt(sq) : 0.0f); };
    if (auto* o = dynamic_cast<BAPConAnd*>(c))
        return list("And", o);
    if (auto* o = dynamic_cast<BAPConOr*>(c))
        return list("Or", o);
    if (auto* o = dynamic_cast<BAPConNot*>(c))
        return list("Not", o);
    if (dynamic_cast<BAPConTrue*>(c))
        return "True";
    if (dynamic_cast<BAPConFalse*>(c))
        return "False";
    if (dynamic_cast<BAPConObjectExists*>(c))
        return "Exists";
    if (dynamic_cast<BAPConObjectOccupied*>(c))
        return "Occupied";
    if (auto* h = dynamic_cast<BAPConObjectHealth*>(c))
        return "Health " + num(h->m_threshold);
    if (auto* h = dynamic_cast<BAPConWeaponHeat*>(c))
        return "Heat " + num(h->m_high);
    if (dynamic_cast<BAPConWeaponMagAmmo*>(c))
        return "MagEmpty";
    if (auto* z = dynamic_cast<BAPConInsideBattleZone*>(c))
        return "Zone " + num(z->m_margin);
    // Both limits go through root: a flat condition with squares 4 and 144 reads "FlatDistance
    // 2..12".
    if (auto* d = dynamic_cast<BAPConObjectDistance*>(c))
        return std::string(d->m_flat ? "FlatDistance " : "Distance ") + root(d->m_minSq) + ".." + root(d->m_maxSq);
    if (auto* l = dynamic_cast<BAPConObjectLineOfFire*>(c))
        return std::string("LineOfFire ") + (l->m_flag ? "1" : "0");
    if (auto* f = dynamic_cast<BAPConObjectInFront*>(c))
        return "InFront " + num(f->m_offset);
    if (auto* p = dynamic_cast<BAPCConPrecision3d*>(c))
        return "Precision " + root(p->m_precisionSq) + (p->m_waitForClosest ? " wait" : "");
    if (auto* p = dynamic_cast<BAPCConBombPrecision3d*>(c))
        return "BombPrecision " + root(p->m_precisionSq) + (p->m_waitForClosest ? " wait" : "");
    if (auto* p = dynamic_cast<BAPConPosition*>(c))
        return std::string(p->m_is3d ? "Position " : "FlatPosition ") + point(p->m_point) + " " + root(p->m_radiusSq);
    if (auto* t = dynamic_cast<BAPConTime*>(c))
        return "Time " + num(t->m_interval);
    if (dynamic_cast<BAPConEndOfPath*>(c))
        return "EndOfPath";
    if (dynamic_cast<BAPConObjectSpeed*>(c))
        return "Speed";
    // A condition without a case above still shows its type number, so two different unlisted
    // types do not read alike. Its values are not shown, however; a test that depends on them
    // needs a case of its own.
    return "condition " + std::to_string(c->getConditionType());
}

// Describes one statement without going into its children, which planLines does. As in
// conditionText the first matching cast wins, so the order of the cases matters for classes that
// derive from each other. Conditions appear inside the line itself and not as lines below it.
inline std::string statementLine(kelv::vh::ai::BAPStatement* s)
{
    using namespace kelv::vh::ai;
    if (auto* p = dynamic_cast<BAPCombinerParallel*>(s))
        return p->m_doneWhenAll ? "Parallel" : "Parallel any";
    if (dynamic_cast<BAPCombinerSerial*>(s))
        return "Serial";
    if (auto* w = dynamic_cast<BAPFlowCWhile*>(s))
        return "While " + conditionText(w->getCondition());
    // The word after "If" tells whether the condition is marked to be evaluated again or only
    // once, a difference the branches below would not show.
    if (auto* i = dynamic_cast<BAPFlowCIf*>(s))
        return std::string(i->m_reevaluate ? "If each " : "If once ") + conditionText(i->getCondition());
    if (auto* w = dynamic_cast<BAPFlowCWait*>(s))
        return "Wait " + conditionText(w->m_condition);
    if (dynamic_cast<BAPIWFire*>(s))
        return "FireInfo";
    if (dynamic_cast<BAPIWChange*>(s))
        return "ChangeInfo";
    // When cover is an object, the stored position is left out of the text, so a wrong position in
    // such a statement goes unnoticed here.
    if (auto* t = dynamic_cast<BAPIWTakeCover*>(s))
        return t->m_hasCoverObject ? "TakeCoverInfo object" : "TakeCoverInfo " + point(t->m_position);
    if (auto* l = dynamic_cast<BAPICTurnLock*>(s))
        return l->m_lock ? "Lock" : "Unlock";
    if (dynamic_cast<BAPICChangeVehicle*>(s))
        return "ChangeVehicle";
    // Each set flag adds a word in a fixed order, so a reset of steering and buttons reads "Reset
    // steering buttons". With no flag set the line is just "Reset".
    if (auto* r = dynamic_cast<BAPAResetControls*>(s))
        return std::string("Reset") + (r->m_resetSteering ? " steering" : "") + (r->m_resetLook ? " look" : "") +
               (r->m_resetButtons ? " buttons" : "");
    if (auto* t = dynamic_cast<BAPATrigger*>(s))
        return "Press " + std::to_string(t->m_input) + " when " + conditionText(t->m_startCondition) + " until " +
               conditionText(t->m_stopCondition);
    if (auto* t = dynamic_cast<BAPATriggerContinously*>(s))
        return "Hold " + std::to_string(t->m_input) + " while " + conditionText(t->m_pressCondition) + " until " +
               conditionText(t->m_stopCondition);
    if (auto* a = dynamic_cast<BAPAAimAtObject3d*>(s))
        return "Aim above " + num(a->m_controlValue) + " " + num(a->m_extraValue) + " until " +
               conditionText(a->m_breakCondition);
    if (auto* m = dynamic_cast<BAPAMoveTo3d*>(s))
        return "Fly to " + point(m->m_goal) + " at " + num(m->m_maxSpeed) + "/" + num(m->m_maxArriveSpeed) +
               " above " + num(m->m_altitude) + " until " + conditionText(m->m_breakCondition);
    // A move that still needs its start shows only the distance ahead, since start and direction
    // are not printed in that case. Otherwise both vectors appear and the distance is left out.
    if (auto* m = dynamic_cast<BAPAMoveTo3dDirection*>(s))
        return (m->m_needsStart ? "Fly ahead " + num(m->m_distanceAhead)
                                : "Fly towards " + point(m->m_start) + " along " + point(m->m_direction)) +
               " at " + num(m->m_maxSpeed) + "/" + num(m->m_maxArriveSpeed) + " above " + num(m->m_altitude) +
               " until " + conditionText(m->m_breakCondition);
    // The pair after "at" comes from m_extraValue and m_fixedTargetDistance, where the other moves
    // print their two speeds. With a target distance of 8, values 3 and 1.5 and an altitude of 50,
    // the line starts "Fly at target within 8 at 3/1.5 above 50".
    if (auto* m = dynamic_cast<BAPAMoveTo3dObject*>(s))
        return "Fly at target within " + num(m->m_mobileTargetDistance) + " at " + num(m->m_extraValue) + "/" +
               num(m->m_fixedTargetDistance) + " above " + num(m->m_altitude) + " until " +
               conditionText(m->m_breakCondition);
    if (auto* r = dynamic_cast<BAPARoll3d*>(s))
        return "Roll " + std::to_string(r->m_rollMode) + " to " + num(r->m_rollValue) + " at " + num(r->m_maxSpeed) +
               " above " + num(r->m_altitude) + " until " + conditionText(r->m_breakCondition);
    if (auto* m = dynamic_cast<BAPAMoveToFinding*>(s))
        return "Path to " + point(m->m_coordinate) + " at " + num(m->m_maxSpeed) + "/" + num(m->m_maxArriveSpeed) +
               " within " + num(m->m_goalRadius) + " until " + conditionText(m->m_breakCondition);
    if (auto* m = dynamic_cast<BAPAMoveToDirect*>(s))
        return std::string(m->m_isEmergencyMove ? "Dash to " : "Step to ") + point(m->m_coordinate) + " at " +
               num(m->m_maxSpeed) + "/" + num(m->m_maxArriveSpeed) + " until " + conditionText(m->m_breakCondition);
    if (auto* p = dynamic_cast<BAPASoldierPose*>(s))
        return "Pose " + std::to_string(p->getNormalPose()) + " while " + conditionText(p->m_runCondition);
    if (auto* l = dynamic_cast<BAPALookAtObject*>(s))
        return "Look at target within " + num(l->m_lookParameter) + " until " + conditionText(l->m_breakCondition);
    if (auto* l = dynamic_cast<BAPALookInDir*>(s))
        return "Look along " + point(l->m_direction) + " within " + num(l->m_lookParameter) + " until " +
               conditionText(l->m_breakCondition);
    // Unlisted statements show their id, so they still take up a line and keep the shape of the
    // tree visible.
    return "statement " + std::to_string(s->getId());
}

// Writes the node first and then its children one level deeper, two spaces for each level. The
// checks are not chained with else: each container kind is tested on its own, and a statement
// matching none of them is a leaf.
inline void planLines(kelv::vh::ai::BAPStatement* s, int depth, std::string& out)
{
    using namespace kelv::vh::ai;
    out += std::string(static_cast<std::size_t>(2 * depth), ' ');
    // An empty slot gets a line of its own. Without the "-" an If that has only a false branch
    // would read the same as one that has only a true branch.
    if (s == nullptr) {
        out += "-\n";
        return;
    }
    out += statementLine(s) + "\n";
    if (auto* c = dynamic_cast<BAPCombiner*>(s))
        for (BAPStatement* child : c->m_children)
            planLines(child, depth + 1, out);
    if (auto* i = dynamic_cast<BAPFlowCIf*>(s)) {
        // The true branch always comes first, so its place alone tells the two apart.
        planLines(i->m_trueStatement, depth + 1, out);
        planLines(i->m_falseStatement, depth + 1, out);
    }
    if (auto* w = dynamic_cast<BAPFlowCWhile*>(s))
        planLines(w->getLoopStatement(), depth + 1, out);
    if (auto* w = dynamic_cast<BAPInfoWrapper*>(s))
        planLines(w->m_statement, depth + 1, out);
}

// No plan gives an empty string, while a plan that is not a BAPStatement becomes null in the cast
// and gives "-". Every line ends in a newline, the last one too, and expected texts must include
// it.
inline std::string planText(kelv::vh::ai::BotScript* plan)
{
    std::string out;
    if (plan)
        planLines(dynamic_cast<kelv::vh::ai::BAPStatement*>(plan), 0, out);
    return out;
}

} // namespace vhtest::ai
