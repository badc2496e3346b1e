/*
 * Collects what script commands say about a bundle's skeleton, bindings, pull points and generated
 * bones. The commands depend on order: several of them apply to the child added last, whose index
 * is the number of children less one. A skeleton must be loaded before parts can be bound to it,
 * and an origin offset goes to the newest generated bone. Refused values leave the earlier setting
 * in place.
 */
#include "gameobjects/AnimatedBundleTemplate.h"

#include <algorithm>
#include <cmath>

#include "animation/BoneManager.h"
#include "base/math/MatrixFunctions.h"
#include "gameobjects/AnimatedBundle.h"

namespace kelv::vh::gameobjects {

namespace {

// Script arguments cannot hold blanks, bone names do ("Bip01 R Hand").
std::string boneName(std::string name)
{
    // "Bip01_R_Hand" becomes "Bip01 R Hand". Every underscore is replaced, so a bone whose real
    // name contains one cannot be reached from a script.
    std::replace(name.begin(), name.end(), '_', ' ');
    return name;
}

} // namespace

const sarn::world::IObjectTemplate* AnimatedBundleTemplate::queryImplementation(u32 classId) const
{
    return classId == CID_AnimatedBundleTemplate ? this : BundleTemplate::queryImplementation(classId);
}

sarn::world::IObject* AnimatedBundleTemplate::constructObject()
{
    return new AnimatedBundle(this);
}

sarn::DebugType AnimatedBundleTemplate::contentProblem()
{
    return levelLoading() ? sarn::c_DTError : sarn::c_DTWarning;
}

void AnimatedBundleTemplate::createSkeleton(const std::string& file)
{
    // The old skeleton goes first, so a failed load cannot leave it in use under the new file
    // name. The name is stored either way, and makeScript writes it only while a skeleton is
    // loaded.
    m_skeleton.reset();
    bool ok = false;
    auto skeleton = std::make_unique<anim::Skeleton>(file, &ok);
    m_skeletonFileName = file;
    if (ok)
        m_skeleton = std::move(skeleton);
}

void AnimatedBundleTemplate::bindToSkeletonPart(const std::string& bone)
{
    if (!m_skeleton)
        return;
    // The name is first turned into the bone manager's index and then into a position in this
    // skeleton; a negative position means there is nothing to bind to.
    const std::int16_t bonePosition =
        m_skeleton->getBoneIndex(anim::BoneManager::getInstance().getBoneNameIndex(boneName(bone)));
    if (bonePosition < 0)
        return;
    const int child = getNoTemplates() - 1;
    // An object gives each child one binding at most, so a second one could
    // never be met.
    for (const auto& binding : m_childToSkeleton)
        if (binding.childIndex == child) {
            sarn::Debug(sarn::c_DTWarning) << getName() << " bindToSkeletonPart: child " << child
                                           << " is bound already, " << bone << " refused";
            return;
        }
    m_childToSkeleton.push_back({child, nullptr, bonePosition});
}

void AnimatedBundleTemplate::addSkeletonIK(const std::string& bone, const Vec3& position, const Vec3& rotation)
{
    const std::int16_t nameIndex = anim::BoneManager::getInstance().getBoneNameIndex(boneName(bone));
    Mat4 orientation;
    sarn::setRotation(orientation, rotation);
    // A bone name has one entry at most. A repeat replaces the point and the orientation in place,
    // while the child index stays that of the first call.
    for (SkeletonIkInfo& info : m_ikInfos)
        if (info.boneNameIndex == nameIndex) {
            info.position = position;
            info.rotation = orientation;
            return;
        }
    m_ikInfos.push_back({nameIndex, getNoTemplates() - 1, c_ikBoneUnresolved, position, orientation});
}

void AnimatedBundleTemplate::setCheckBoneDistance(float distance)
{
    // isfinite turns away NaN as well as infinity. After a refusal the previous distance still
    // holds, 0.5 if none was set.
    if (std::isfinite(distance) && distance > 0.0f) {
        m_checkBoneDistance = distance;
        return;
    }
    sarn::Debug(sarn::c_DTWarning) << "ObjectTemplate.setCheckBoneDistance refused " << distance
                                   << ": must be finite and above 0";
}

void AnimatedBundleTemplate::setAnimatedTextureSpeed(const Vec2& speed)
{
    if (std::isfinite(speed.x) && std::isfinite(speed.y)) {
        m_animatedTextureSpeed = speed;
        return;
    }
    sarn::Debug(sarn::c_DTWarning) << "ObjectTemplate.setAnimatedTextureSpeed refused: must be finite";
}

void AnimatedBundleTemplate::useAsBone(const Vec3& offset)
{
    // The entry's place in m_boneInfos becomes the bone's number in the generated files, so the
    // order of these calls matters.
    m_boneInfos.push_back({getNoTemplates() - 1, -1, offset, Vec3(0.0f, 0.0f, 0.0f)});
}

void AnimatedBundleTemplate::setBoneOriginOffset(const Vec3& offset)
{
    // Must follow the useAsBone it belongs to; before the first one there is no entry to change
    // and the call does nothing.
    if (!m_boneInfos.empty())
        m_boneInfos.back().originOffset = offset;
}

} // namespace kelv::vh::gameobjects
