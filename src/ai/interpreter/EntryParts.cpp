/*
 * Small lookups and actions shared by the interpreter's entries. The lookups go from a bot to its
 * equipment record, input and camera, and from a record through its AI object to the physical or
 * mobile plug-in. A missing link on the way gives null, identity, zero or -1, so most callers need
 * only test the result. The rest switch physics, choose and request a soldier's pose, read path
 * levels and normalize vectors.
 */
#include "ai/interpreter/EntryParts.h"

#include <algorithm>
#include <cmath>

#include "ai/bot/BotMain.h"
#include "ai/core/IAIEnvironment.h"
#include "ai/core/IAIPathfinding.h"
#include "ai/core/IAITimer.h"
#include "ai/knowledge/AIObjectPlugIns.h"
#include "ai/knowledge/AIPlayer.h"
#include "ai/knowledge/AITemplates.h"
#include "ai/knowledge/InformationPool.h"
#include "ai/plan/BAPLook.h"
#include "ai/plan/PlanBot.h"
#include "base/Debug.h"

namespace kelv::vh::ai {

Information* equipmentOf(Bot* bot) { return bot ? resolveInformation(bot->getCurrentEquipment()) : nullptr; }

sarn::io::PlayerInput* inputOf(Bot* bot)
{
    PlanBot* face = bot ? planBot(bot) : nullptr;
    return face ? face->getPlayerInput() : nullptr;
}

// Identity stands in when there is no player, so callers can read rows without a null check.
const sarn::Mat4& cameraOf(Bot* bot)
{
    PlanBot* face = bot ? planBot(bot) : nullptr;
    AIPlayer* player = face ? face->getAIPlayer() : nullptr;
    return player ? player->getCameraTransformation() : sarn::Mat4::getIdentity();
}

AIObjectPhysical* physicalOf(Information* information)
{
    AIObject* object = information ? information->aiObject() : nullptr;
    return object ? dynamic_cast<AIObjectPhysical*>(object->getAIPlugIn(AIOFPhysical)) : nullptr;
}

namespace {

const AITemplateMobile* mobileTemplateOf(Information* information)
{
    AIObject* object = information ? information->aiObject() : nullptr;
    auto* mobile = object ? dynamic_cast<AIObjectMobile*>(object->getAIPlugIn(AIOFMobile)) : nullptr;
    return mobile ? mobile->getTemplate() : nullptr;
}

} // namespace

// Zero also covers a missing template; hasMobileTemplate tells that apart from a template whose
// speed is zero.
float maxSpeedOf(Information* information)
{
    const AITemplateMobile* t = mobileTemplateOf(information);
    return t ? t->m_maxSpeed : 0.0f;
}

bool hasMobileTemplate(Information* information) { return mobileTemplateOf(information) != nullptr; }

// Warns once per template, as the flag is kept on the template and not on the vehicle. The result
// is false in every case.
bool missingControlTemplate(Information* vehicle, const char* controls)
{
    AIObject* object = vehicle ? vehicle->aiObject() : nullptr;
    const AITemplate* t = object ? object->getTemplate() : nullptr;
    if (t && !t->m_noControlTemplateWarned) {
        t->m_noControlTemplateWarned = true;
        sarn::Debug(sarn::c_DTWarning) << controls << ": no control template in AI template " << t->getName();
    }
    return false;
}

// -1 marks a missing template; pathLevels rejects it before using the number as an index.
int vehicleNumberOf(Information* information)
{
    const AITemplateMobile* t = mobileTemplateOf(information);
    return t ? t->m_vehicleNumber : -1;
}

float turnRadiusOf(Information* information)
{
    const AITemplateMobile* t = mobileTemplateOf(information);
    return t ? t->m_turnRadius : 0.0f;
}

// Both levels are zero when the vehicle has no usable path data. Otherwise level starts at the
// vehicle's minimum, capped at 1024, and keeps that value if onlyWhereValid is set and the
// position is not valid.
void pathLevels(Information* information, bool onlyWhereValid, int& level, int& minLevel)
{
    level = minLevel = 0;
    IAIPathfinding* paths = IAIPathfinding::instance;
    const int vehicle = vehicleNumberOf(information);
    if (paths == nullptr || information == nullptr || vehicle < 0 || vehicle >= paths->getNVehicles())
        return;
    minLevel = level = static_cast<int>(std::min(paths->getVehicleMinLevel(vehicle), 1024u));
    const sarn::Pos3 position = information->getPosition();
    if (!onlyWhereValid || paths->isValidPosition(vehicle, sarn::Vec2(position.x, position.z)))
        level = paths->getLevel(vehicle, position);
}

// The state is tested first, so calling this on every step switches physics only when it is off.
void wakePhysics(Information* information)
{
    AIObjectPhysical* physical = physicalOf(information);
    if (physical && !physical->hasPhysicsEnabled())
        physical->enablePhysics(information->getSide());
}

void sleepPhysics(Information* information)
{
    AIObjectPhysical* physical = physicalOf(information);
    if (physical && physical->hasPhysicsEnabled())
        physical->disablePhysics(information->getSide());
}

// The information must not be null, as its position is read unchecked. bySecurity picks which of
// the world's two ratings feeds the pose rule; a missing plan, world or timer contributes zero.
SoldierPose wantedPose(BAPAComponentSoldierPose& pose, Bot* bot, Information* information, bool bySecurity)
{
    PlanBot* face = planBot(bot);
    const float threat = face ? face->getAttackerStrength() : 0.0f;
    IAIEnvironment* world = IAIEnvironment::instance;
    const float place = world ? (bySecurity ? world->getSecurity(bot) : world->getControl(bot)) : 0.0f;
    const float time = IAITimer::instance ? IAITimer::instance->getGameTime() : 0.0f;
    return pose.computeCurrentPose(threat, place, time, information->getPosition());
}

// A bot that is not a BotMain ignores the request.
void requestPose(Bot* bot, SoldierPose pose)
{
    if (auto* main = dynamic_cast<BotMain*>(bot))
        main->requestSoldierPose(pose);
}

FireCorrectionData* fireCorrectionOf(Bot* bot)
{
    auto* main = dynamic_cast<BotMain*>(bot);
    return main ? main->getFireCorrectionData() : nullptr;
}

// The limit applies to the squared length, so vectors shorter than about 0.000345 count as zero,
// as do non-finite ones. One already close to unit length is returned unchanged; (3,0,4) has
// square 25 and becomes (0.6,0,0.8).
sarn::Vec3 unitOrZero(const sarn::Vec3& v)
{
    constexpr float epsilon = 1.1920929e-7f;
    const float sq = sarn::dot(v, v);
    if (!std::isfinite(sq) || sq < epsilon)
        return sarn::Vec3();
    if (std::fabs(sq - 1.0f) < epsilon)
        return v;
    return v * (1.0f / std::sqrt(sq));
}

} // namespace kelv::vh::ai
