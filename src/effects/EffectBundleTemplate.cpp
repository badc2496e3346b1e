/*
 * Describes effect bundles: it creates the EffectBundle objects, holds a start and a stop mask for
 * each member, and writes its settings as script commands. makeEntry supplies the extended member
 * entries that the mask accessors and makeMemberScript rely on. The console commands at the end
 * act on the active template and take masks as signed integers, the same form in which the script
 * is written.
 */
#include "effects/EffectBundleTemplate.h"

#include <algorithm>
#include <sstream>

#include "base/ClassFactory.h"
#include "base/ConsoleCommandList.h"
#include "effects/EffectBundle.h"
#include "effects/FxModuleParts.h"
#include "world/ScriptNames.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::sarn::world {

EffectBundleTemplate::EffectBundleTemplate()
{
    // Effect templates are precached with the level.
    updateFlags(64, 0);
}

IBase* EffectBundleTemplate::queryInterface(u32 iid)
{
    // Each base can have its own address within the object, so the pointer is cast to the
    // interface asked for before it becomes an IBase.
    if (iid == IID_IEffectBundleTemplate)
        return static_cast<IEffectBundleTemplate*>(this);
    if (iid == IID_IEffectMaterials)
        return static_cast<IEffectMaterials*>(this);
    return BundleTemplate::queryInterface(iid);
}

const IObjectTemplate* EffectBundleTemplate::queryImplementation(u32 classId) const
{
    // EffectBundle::effectParent asks with this id to learn whether a parent is an effect bundle.
    return classId == CID_EffectBundleTemplate ? this : BundleTemplate::queryImplementation(classId);
}

IObject* EffectBundleTemplate::constructObject()
{
    return new EffectBundle(this);
}

std::unique_ptr<BundleTemplate::TemplateInfo> EffectBundleTemplate::makeEntry(std::string name) const
{
    // Every entry must be an EffectInfo, because effectEntry and makeMemberScript cast to it
    // without a check.
    return std::make_unique<EffectInfo>(std::move(name));
}

void EffectBundleTemplate::setStartOnEffects(u32 mask, int index)
{
    // The mask replaces the old one: setting 1 and then 2 leaves 2, not 3.
    if (EffectInfo* e = effectEntry(index))
        e->startOnEffects = mask;
}

void EffectBundleTemplate::setStopOnEffects(u32 mask, int index)
{
    if (EffectInfo* e = effectEntry(index))
        e->stopOnEffects = mask;
}

u32 EffectBundleTemplate::getStartOnEffects(int index) const
{
    const EffectInfo* e = effectEntry(index);
    return e ? e->startOnEffects : 0;
}

u32 EffectBundleTemplate::getStopOnEffects(int index) const
{
    const EffectInfo* e = effectEntry(index);
    return e ? e->stopOnEffects : 0;
}

bool EffectBundleTemplate::worksOnMaterial(int material) const
{
    // The list is unsigned, so -1 is searched for as 4294967295, the same value addWorkOnMaterial
    // stores for it. An empty list matches nothing.
    return std::find(m_workOnMaterials.begin(), m_workOnMaterials.end(), static_cast<u32>(material)) !=
           m_workOnMaterials.end();
}

bool EffectBundleTemplate::makeScript(io::IStream* stream)
{
    if (!BundleTemplate::makeScript(stream))
        return false;
    // A distance still at its initial -1 is not written. Any other negative minimum is written,
    // though it also means no band.
    std::ostringstream out;
    // Written with a lower-case "w"; command names are read without regard to case.
    if (m_minDistanceUnderWaterSurface != -1.0f)
        out << "ObjectTemplate.minDistanceUnderwaterSurface " << m_minDistanceUnderWaterSurface << '\n';
    if (m_maxDistanceUnderWaterSurface != -1.0f)
        out << "ObjectTemplate.maxDistanceUnderwaterSurface " << m_maxDistanceUnderWaterSurface << '\n';
    // Written in the order added, with duplicates repeated, so that running the script rebuilds
    // the same list.
    for (u32 material : m_workOnMaterials)
        out << "ObjectTemplate.addWorkOnMaterial " << static_cast<int>(material) << '\n';
    return writeAll(stream, out.str());
}

bool EffectBundleTemplate::makeMemberScript(const TemplateInfo* entry, io::IStream* stream)
{
    if (!BundleTemplate::makeMemberScript(entry, stream))
        return false;
    const auto* info = static_cast<const EffectInfo*>(entry);
    std::ostringstream out;
    // In the signed form the commands read: the high bits read back too.
    if (info->startOnEffects != 0)
        out << "ObjectTemplate.setStartOnEffects " << static_cast<int>(info->startOnEffects) << '\n';
    // A mask of 0 is the initial value and needs no line. Bit 31 alone is written as -2147483648,
    // which the command's cast to u32 turns back into 0x80000000.
    if (info->stopOnEffects != 0)
        out << "ObjectTemplate.setStopOnEffects " << static_cast<int>(info->stopOnEffects) << '\n';
    // The bundle's own lifetime, after every member.
    out << "ObjectTemplate.timeToLive " << m_timeToLive << '\n';
    return writeAll(stream, out.str());
}

void appendEffectBundleClasses(std::vector<ClassRegInfo>& list)
{
    list.push_back({CID_EffectBundleTemplate, "kelv.sarn.world.ObjectTemplate.EffectBundle",
                    &ClassFactory<EffectBundleTemplate>::create});
}

namespace {

EffectBundleTemplate* activeBundleTemplate()
{
    // Null when the active template is not an EffectBundleTemplate, or when getActiveTemplate
    // itself gives null.
    return dynamic_cast<EffectBundleTemplate*>(getActiveTemplate(CID_EffectBundleTemplate));
}

// The member that index-less mask commands address, read at call time.
int activeMember()
{
    return BundleTemplate::mActiveMemberId;
}

} // namespace

void appendEffectBundleCommands(std::vector<cmd::CommandRow>& rows)
{
    using namespace cmd;
    using T = EffectBundleTemplate;
    const Target<T> bundle{"activeTemplate(38004)", &activeBundleTemplate};
    // Passed as a function: calling it here would fix the member that was active at registration.
    const auto index = defaults(&activeMember);
    // Masks come as signed integers and are kept as their bit pattern.
    rows.insert(rows.end(), {
        method<"void", "int", "int">(
            "setStartOnEffects", Dynamic, bundle,
            [](T& t, int mask, int i) { t.setStartOnEffects(static_cast<u32>(mask), i); }, index),
        method<"void", "int", "int">(
            "setStopOnEffects", Dynamic, bundle,
            [](T& t, int mask, int i) { t.setStopOnEffects(static_cast<u32>(mask), i); }, index),
        method<"int", "int">(
            "getStartOnEffects", Dynamic, bundle,
            [](T& t, int i) { return static_cast<int>(t.getStartOnEffects(i)); }, index),
        method<"int", "int">(
            "getStopOnEffects", Dynamic, bundle,
            [](T& t, int i) { return static_cast<int>(t.getStopOnEffects(i)); }, index),
        property<"RandomDistribution">("timeToLive", Dynamic, bundle, field(&T::m_timeToLive)),
        property<"float">("minDistanceUnderWaterSurface", Dynamic, bundle,
                          field(&T::m_minDistanceUnderWaterSurface)),
        property<"float">("maxDistanceUnderWaterSurface", Dynamic, bundle,
                          field(&T::m_maxDistanceUnderWaterSurface)),
        method<"void", "int">("addWorkOnMaterial", Dynamic, bundle, &T::addWorkOnMaterial),
    });
}

} // namespace kelv::sarn::world
