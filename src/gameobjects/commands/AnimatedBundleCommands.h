#pragma once
// The rows of the animated bundle template's commands and of the active kit
// part template's (group ObjectTemplate, each acting on the active template
// of its class or one derived from it).
#include <vector>

#include "base/ConsoleCommand.h"

namespace kelv::vh::gameobjects {

void appendAnimatedBundleTemplateCommands(std::vector<sarn::cmd::CommandRow>& rows);

// The animated bundle's skeleton and animation rows for a template class
// with the same operations: the control point registers them again under
// its own class.
template <class T>
void appendSkeletonRows(std::vector<sarn::cmd::CommandRow>& rows, const sarn::cmd::Target<T>& target)
{
    using namespace sarn::cmd;
    rows.insert(rows.end(),
                {
                    method<"void", "std::string">("createSkeleton", Dynamic, target, &T::createSkeleton),
                    method<"void", "std::string">("bindToSkeletonPart", Dynamic, target, &T::bindToSkeletonPart),
                    method<"void", "std::string">("useSkeletonPartAsMain", Dynamic, target, &T::useSkeletonPartAsMain),
                    method<"void", "std::string", "std::string">("buildSkin", Dynamic, target, &T::buildSkin),
                    method<"void", "std::string">("buildSkeleton", Dynamic, target, &T::buildSkeleton),
                    method<"void", "Vec3">("useAsBone", Dynamic, target, &T::useAsBone),
                    method<"void", "float">("setCheckBoneDistance", Dynamic, target, &T::setCheckBoneDistance),
                    method<"void", "Vec3">("setBoneOriginOffset", Dynamic, target, &T::setBoneOriginOffset),
                    method<"void", "Vec2">("setAnimatedTextureSpeed", Dynamic, target, &T::setAnimatedTextureSpeed),
                    method<"void", "std::string", "Vec3", "Vec3">("addSkeletonIK", Dynamic, target, &T::addSkeletonIK),
                    method<"void", "std::string">("setAnimationState", Dynamic, target, &T::setInitialAnimationState),
                });
}
void appendActiveKitPartTemplateCommands(std::vector<sarn::cmd::CommandRow>& rows);

} // namespace kelv::vh::gameobjects
