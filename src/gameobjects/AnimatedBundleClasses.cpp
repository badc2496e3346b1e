#include "gameobjects/AnimatedBundleClasses.h"

#include "base/ClassFactory.h"
#include "gameobjects/ActiveKitPartTemplate.h"
#include "gameobjects/AnimatedBundleTemplate.h"

namespace kelv::vh::gameobjects {

void animatedBundleClassList(std::vector<sarn::ClassRegInfo>& list)
{
    list.push_back({CID_AnimatedBundleTemplate, "kelv.sarn.world.ObjectTemplate.AnimatedBundle",
                    &sarn::ClassFactory<AnimatedBundleTemplate>::create});
    list.push_back({CID_ActiveKitPartTemplate, "kelv.sarn.world.ObjectTemplate.ActiveKitPart",
                    &sarn::ClassFactory<ActiveKitPartTemplate>::create});
}

void registerAnimatedBundleTypeWords(sarn::world::IObjectTemplateManager& templates)
{
    templates.registerTemplateClass(CID_AnimatedBundleTemplate, "AnimatedBundle");
    templates.registerTemplateClass(CID_ActiveKitPartTemplate, "ActiveKitPart");
}

} // namespace kelv::vh::gameobjects
