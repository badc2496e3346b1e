// The ObjectTemplate rows of the base template module. Each row acts on the
// active template seen as the class it serves; a template that does not
// answer that class id, or is not that C++ class, leaves the row inactive.
#include "world/commands/TemplateCommands.h"

#include <cmath>
#include <string>

#include "base/Debug.h"
#include "world/BundleTemplate.h"
#include "world/EntryPointTemplate.h"
#include "world/RotationalBundleTemplate.h"
#include "world/SpawnPointTemplate.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::sarn::world {

namespace {

// Two tests in one: the lookup by class id and the C++ cast. A null from the lookup passes through
// dynamic_cast as null, so either failure gives the same result. T and ClassId must be named as a
// matching pair, since the compiler does not check that they belong together.
template <class T, u32 ClassId>
T* activeAs()
{
    return dynamic_cast<T*>(getActiveTemplate(ClassId));
}

// The targets hold only a label and a function, never a template, so all the append functions
// below can share them and each command finds the template that is active at that time. This one
// asks for the base class, so its rows serve every kind of template.
const cmd::Target<IObjectTemplate> anyTemplate{"activeTemplate(37999)",
                                               &activeAs<IObjectTemplate, CID_ObjectTemplate>};
const cmd::Target<SimpleObjectTemplate> simple{"activeTemplate(38014)",
                                               &activeAs<SimpleObjectTemplate, CID_SimpleObjectTemplate>};
// The bundle rows ask for this class, and rotational bundles have a target of their own below.
// Choose the target by the class that declares the member a row uses.
const cmd::Target<BundleTemplate> bundle{"activeTemplate(38001)", &activeAs<BundleTemplate, CID_BundleTemplate>};
const cmd::Target<RotationalBundleTemplate> rotational{
    "activeTemplate(38013)", &activeAs<RotationalBundleTemplate, CID_RotationalBundleTemplate>};
const cmd::Target<EntryPointTemplate> entryPoint{"activeTemplate(38007)",
                                                 &activeAs<EntryPointTemplate, CID_EntryPointTemplate>};
const cmd::Target<SpawnPointTemplate> spawnPoint{"activeTemplate(38026)",
                                                 &activeAs<SpawnPointTemplate, CID_SpawnPointTemplate>};

// A value the template keeps as given.
template <auto Member>
auto stored()
{
    // The explicit reference return matters: the one function serves for reading and writing, and
    // a returned copy would lose the write. The type follows from the member pointer, so numbers,
    // text and vectors share this helper. Nothing checks the value or reacts to it, so a setting
    // that needs either must use accessors instead.
    return cmd::field([](SimpleObjectTemplate& t) -> auto& { return t.m_props.*Member; });
}

// Unlike stored, this goes through the template's own getter and setter. The switch is fixed at
// compile time, so the lambdas capture nothing.
template <PhysicsSwitch S>
auto physicsSwitch()
{
    return cmd::accessors([](SimpleObjectTemplate& t) { return t.getPhysicsSwitch(S); },
                          [](SimpleObjectTemplate& t, bool on) { t.setPhysicsSwitch(S, on); });
}

// A scale must stay positive and finite: the cull radius is multiplied by it.
void setCullRadiusScale(IObjectTemplate& t, float scale)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    // Positive infinity passes the first test and is caught by the second. A scale of 0.5 passes
    // both.
    if (!(scale > 0.0f) || !std::isfinite(scale)) {
        Debug(c_DTWarning) << "ObjectTemplate.cullRadiusScale " << scale << " refused for " << t.getName()
                           << ": the scale must be positive and finite";
        // Leaves before the setter, so a refused value keeps the earlier scale in force.
        return;
    }
    t.setCullRadiusScale(scale);
}

// A short form of the geometry row for one kind of geometry: the name "tree" is handed to
// setGeometry as "MRMMesh:tree". The prefix is always added, so scripts give the bare name. Since
// both rows end in the same setter, the later of the two commands decides.
void setMesh(SimpleObjectTemplate& t, const std::string& name)
{
    t.setGeometry("MRMMesh:" + name);
}

// The cast gives the getter the float type its row declares. The setter fits the row as it is and
// needs no wrapper.
float hitPoints(SimpleObjectTemplate& t)
{
    return static_cast<float>(t.getHitPoints());
}

float maxHitPoints(SimpleObjectTemplate& t)
{
    return static_cast<float>(t.getMaxHitPoints());
}

// The member that index-less bundle commands address, read at call time.
int activeMember()
{
    // A static member, so there is one index for all bundle templates and not one for each.
    return BundleTemplate::mActiveMemberId;
}

} // namespace

// Three kinds of access are mixed here: stored for plain values, physicsSwitch for the on and off
// settings, and accessors where the template has its own getter and setter or a check is needed.
// Before changing a row from one kind to another, see what its setter does besides storing the
// value.
void appendSimpleTemplateCommands(std::vector<cmd::CommandRow>& rows)
{
    using namespace cmd;
    using T = SimpleObjectTemplate;
    using P = SimpleObjectProperties;
    // Kept in a variable because two rows use it, one for any template and one for simple
    // templates.
    const auto networkableInfo = accessors(&IObjectTemplate::getNetworkableInfo, &IObjectTemplate::setNetworkableInfo);
    // The order within the list counts, because the lookup takes the first row with a matching
    // name. A row added under a name already in the group has no effect if it stands below the
    // other one.
    rows.insert(rows.end(), {
        property<"std::string">("networkableInfo", Dynamic, anyTemplate, networkableInfo),
        property<"float">("cullRadiusScale", Dynamic, anyTemplate,
                          accessors(&IObjectTemplate::getCullRadiusScale, &setCullRadiusScale)),
        property<"std::string">("mesh", Dynamic, simple, accessors(&T::getMesh, &setMesh)),
        // Never reached: the first one serves every template.
        property<"std::string">("networkableInfo", Dynamic, simple, networkableInfo),
        property<"bool">("hasMobilePhysics", Dynamic, simple, physicsSwitch<PSHasMobilePhysics>()),
        property<"bool">("hasCollisionPhysics", Dynamic, simple, physicsSwitch<PSHasCollisionPhysics>()),
        property<"bool">("hasPointPhysics", Dynamic, simple, physicsSwitch<PSHasPointPhysics>()),
        method<"void", "U32">("addToCollisionGroup", Dynamic, simple, &T::addToCollisionGroup),
        property<"bool">("hasResponsePhysics", Dynamic, simple, physicsSwitch<PSHasResponsePhysics>()),
        property<"int">("physicsFrequency", Dynamic, simple, stored<&P::physicsFrequency>()),
        property<"bool">("isBundable", Dynamic, simple, physicsSwitch<PSIsBundable>()),
        property<"float">("drag", Dynamic, simple, stored<&P::drag>()),
        property<"Vec3">("dragOffset", Dynamic, simple, stored<&P::dragOffset>()),
        property<"float">("mass", Dynamic, simple, stored<&P::mass>()),
        property<"Vec3">("centerOfMassOffset", Dynamic, simple, stored<&P::centerOfMassOffset>()),
        property<"Vec3">("inertiaModifier", Dynamic, simple, stored<&P::inertiaModifier>()),
        property<"bool">("hasDynamicShadow", Dynamic, simple, physicsSwitch<PSHasDynamicShadow>()),
        property<"bool">("hasDecalEmitter", Dynamic, simple, physicsSwitch<PSHasDecalEmitter>()),
        property<"std::string">("geometry", Dynamic, simple, accessors(&T::getGeometry, &T::setGeometry)),
        property<"int">("grip", Dynamic, simple, accessors(&T::getGrip, &T::setGrip)),
        property<"std::string">("aiTemplate", Dynamic, simple, stored<&P::aiTemplate>()),

        property<"bool">("hasArmor", Dynamic, simple, stored<&P::hasArmor>()),
        property<"int">("material", Dynamic, simple, stored<&P::material>()),
        property<"float">("hitPoints", Dynamic, simple, accessors(&hitPoints, &T::setHitPoints)),
        property<"float">("maxHitPoints", Dynamic, simple, accessors(&maxHitPoints, &T::setMaxHitPoints)),
        property<"float">("damageMod", Dynamic, simple, stored<&P::damageMod>()),
        property<"float">("speedMod", Dynamic, simple, stored<&P::speedMod>()),
        property<"float">("angleMod", Dynamic, simple, stored<&P::angleMod>()),
        method<"void", "int", "std::string", "Vec3">("addArmorEffect", Dynamic, simple, &T::addArmorEffect),
        property<"float">("timeToLiveAfterDeath", Dynamic, simple, stored<&P::timeToLiveAfterDeath>()),
        property<"bool">("fadeAtTimeToLiveAfterDeath", Dynamic, simple, stored<&P::fadeAtTimeToLiveAfterDeath>()),
        property<"float">("timeToStartFadeAfterDeath", Dynamic, simple,
                          accessors(&T::getTimeToStartFadeAfterDeath, &T::setTimeToStartFadeAfterDeath)),
        property<"bool">("resetWhenRemoved", Dynamic, simple,
                         accessors(&T::getResetWhenRemoved, &T::setResetWhenRemoved)),
        property<"bool">("damageFromWater", Dynamic, simple, stored<&P::damageFromWater>()),
        property<"float">("waterDamageDelay", Dynamic, simple, stored<&P::waterDamageDelay>()),
        property<"float">("criticalDamage", Dynamic, simple, stored<&P::criticalDamage>()),
        property<"float">("explosionRadius", Dynamic, simple, stored<&P::explosionRadius>()),
        property<"float">("explosionDamage", Dynamic, simple, stored<&P::explosionDamage>()),
        property<"int">("explosionMaterial", Dynamic, simple, stored<&P::explosionMaterial>()),
        property<"float">("explosionForce", Dynamic, simple, stored<&P::explosionForce>()),
        property<"float">("explosionForceMod", Dynamic, simple, stored<&P::explosionForceMod>()),
        property<"float">("explosionForceMax", Dynamic, simple, stored<&P::explosionForceMax>()),
        property<"float">("sinkInToLandAfterDeathSpeed", Dynamic, simple,
                          accessors(&T::getSinkInToLandAfterDeathSpeed, &T::setSinkInToLandAfterDeathSpeed)),
        property<"float">("hpLostWhileCriticalDamage", Dynamic, simple, stored<&P::hpLostWhileCriticalDamage>()),
        property<"float">("hpLostWhileUpSideDown", Dynamic, simple, stored<&P::hpLostWhileUpSideDown>()),
        property<"float">("hpLostWhileDamageFromWater", Dynamic, simple, stored<&P::hpLostWhileDamageFromWater>()),
        property<"bool">("destroyed", Dynamic, simple, stored<&P::destroyed>()),
        property<"bool">("noCollisionAsDestroyed", Dynamic, simple, stored<&P::noCollisionAsDestroyed>()),
        property<"bool">("canBeRepairedAndDestroyed", Dynamic, simple, stored<&P::canBeRepairedAndDestroyed>()),
        property<"bool">("stayAsDestroyed", Dynamic, simple, stored<&P::stayAsDestroyed>()),
        property<"bool">("damageFromDeepWater", Dynamic, simple, stored<&P::damageFromDeepWater>()),
        property<"float">("deepWaterDamageDelay", Dynamic, simple, stored<&P::deepWaterDamageDelay>()),
        property<"float">("deepWaterLevel", Dynamic, simple, stored<&P::deepWaterLevel>()),
        property<"float">("hpLostWhileDamageFromDeepWater", Dynamic, simple,
                          stored<&P::hpLostWhileDamageFromDeepWater>()),
    });
}

// The rows fall into three runs by target: sound and portal settings on the simple template, the
// member list on the bundle, and the rotation settings on the rotational bundle. An active
// template that is not a rotational bundle leaves the whole last run inactive.
void appendBundleTemplateCommands(std::vector<cmd::CommandRow>& rows)
{
    using namespace cmd;
    using B = BundleTemplate;
    using R = RotationalBundleTemplate;
    // Passes the function and not its result, so the index is looked up when a command runs. With
    // the active member at 2, setPosition with only a vector moves member 2, while a vector
    // followed by 0 moves member 0. Calling activeMember here would freeze the index at the value
    // it had when the table was built.
    const auto index = defaults(&activeMember);
    // The default fills the last parameter, so setRandomGeometries still needs its first number.
    // removeTemplate and setActiveTemplate carry no default and must be given an index. In the
    // rotational run, field writes straight to the member, while accessors go through the class's
    // methods. The row names are what scripts type, so their spelling and capitals have to stay as
    // they are, "continousRotationSpeed" and "PivotPosition" included.
    rows.insert(rows.end(), {
        method<"void", "std::string">("loadSoundScript", Dynamic, simple, &SimpleSoundTemplate::loadSoundScript),
        property<"bool">(
            "attachToListener", Dynamic, simple,
            accessors(&SimpleSoundTemplate::getAttachToListener, &SimpleSoundTemplate::setAttachToListener)),
        property<"bool">("isPortalPassing", Dynamic, simple, stored<&SimpleObjectProperties::isPortalPassing>()),
        property<"Vec3">("portalPassingPosition", Dynamic, simple,
                         stored<&SimpleObjectProperties::portalPassingPosition>()),
        method<"std::string">("listTemplates", Dynamic, bundle, &B::listTemplates),
        method<"void">("clearTemplateList", Dynamic, bundle, &B::clearTemplateList),
        method<"std::string", "int">("getTemplate", Dynamic, bundle, &B::getTemplate, index),
        method<"void", "std::string">("addTemplate", Dynamic, bundle, &B::addTemplate),
        method<"void", "int">("removeTemplate", Dynamic, bundle, &B::removeTemplate),
        method<"void", "int">("setActiveTemplate", Dynamic, bundle, &B::setActiveTemplate),
        method<"void", "int", "int">("setRandomGeometries", Dynamic, bundle, &B::setRandomGeometries, index),
        method<"void", "Math::Vec3", "int">("setPosition", Dynamic, bundle, &B::setPosition, index),
        method<"void", "Math::Vec3", "int">("setRotation", Dynamic, bundle, &B::setRotation, index),
        method<"Math::Vec3", "int">("getPosition", Dynamic, bundle, &B::getPosition, index),
        method<"Math::Vec3", "int">("getRotation", Dynamic, bundle, &B::getRotation, index),
        method<"void", "bool">("setExplodePartAtDestroy", Dynamic, bundle, &B::setExplodePartAtDestroy),

        property<"Math::Vec3">("minRotation", Dynamic, rotational, field(&R::m_minRotation)),
        property<"Math::Vec3">("maxRotation", Dynamic, rotational, field(&R::m_maxRotation)),
        property<"Math::Vec3">("PivotPosition", Dynamic, rotational, field(&R::m_pivotPosition)),
        property<"Math::Vec3">("maxSpeed", Dynamic, rotational, field(&R::m_maxSpeed)),
        property<"Math::Vec3">("acceleration", Dynamic, rotational, field(&R::m_acceleration)),
        property<"Math::Vec3">("continousRotationSpeed", Dynamic, rotational, field(&R::m_continousRotationSpeed)),
        property<"int">("inputToYaw", Dynamic, rotational, accessors(&R::getInputToYaw, &R::setInputToYaw)),
        property<"int">("inputToPitch", Dynamic, rotational, accessors(&R::getInputToPitch, &R::setInputToPitch)),
        property<"int">("inputToRoll", Dynamic, rotational, accessors(&R::getInputToRoll, &R::setInputToRoll)),
        property<"bool">("automaticReset", Dynamic, rotational, field(&R::m_automaticReset)),
        property<"bool">("rememberExcessInput", Dynamic, rotational,
                         accessors(&R::getRememberExcessInput, &R::setRememberExcessInput)),
        property<"float">("lesserYawAtSpeed", Dynamic, rotational,
                          accessors(&R::getLesserYawAtSpeed, &R::setLesserYawAtSpeed)),
        property<"bool">("automaticYawStabilization", Dynamic, rotational, field(&R::m_automaticYawStabilization)),
        property<"bool">("automaticPitchStabilization", Dynamic, rotational,
                         field(&R::m_automaticPitchStabilization)),
    });
}

// Every row here is a method that returns nothing, so scripts can set these values but not read
// them back through this table. Entry points and spawn points have separate targets, and a row
// stays inactive while a template of the other kind is active.
void appendPointTemplateCommands(std::vector<cmd::CommandRow>& rows)
{
    using namespace cmd;
    using S = SpawnPointTemplate;
    rows.insert(rows.end(), {
        method<"void", "float">("setEntryRadius", Dynamic, entryPoint, &EntryPointTemplate::setEntryRadius),
        method<"void", "Math::Vec3">("setSpawnRotation", Dynamic, spawnPoint, &S::setSpawnRotation),
        method<"void", "Math::Pos3">("setSpawnPositionOffset", Dynamic, spawnPoint, &S::setSpawnPositionOffset),
        method<"void", "float">("setSpawnPreventionDelay", Dynamic, spawnPoint, &S::setSpawnPreventionDelay),
        method<"void", "unsigned int">("setSpawnId", Dynamic, spawnPoint, &S::setSpawnId),
    });
}

} // namespace kelv::sarn::world
