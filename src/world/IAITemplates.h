#pragma once
// The AI templates a world object names: an AI template makes the object's
// AI component, a weapon template its AI weapon. Both components start with
// init().
#include <string>

#include "world/IObject.h"
#include "world/WorldIds.h"

namespace kelv::sarn::world {
class IObject;
}

namespace kelv::vh::ai {

using sarn::u32;

// The AI object (found as world::IID_IAIObject) and the AI weapon share this
// face: components that know the object they belong to.
class IAIComponent : public sarn::world::IObjectComponent {
public:
    virtual void init() = 0;
};

class IAITemplate {
public:
    virtual ~IAITemplate() = default;
    // A new AI object carrying one reference for the caller.
    virtual IAIComponent* createObject(int kind, sarn::world::IObject* owner) = 0;
};

class IWeaponTemplate {
public:
    virtual ~IWeaponTemplate() = default;
    // A new AI weapon carrying one reference for the caller.
    virtual IAIComponent* createWeapon(bool flag, sarn::world::IObject* owner) = 0;
};

template <class T>
class ITemplateManager {
public:
    virtual ~ITemplateManager() = default;
    // Null when there is no template of that name.
    virtual T* getTemplate(const std::string& name) = 0;
};

// The AI's descriptions of soldier kits: a soldier's pickup of a kit
// completes the kit's description from the soldier, the first time.
class IKitTemplates {
public:
    virtual ~IKitTemplates() = default;
    virtual void kitPickedUp(sarn::world::IObject* soldier, sarn::world::IObject* kit) = 0;
};

// Null while the AI does not run.
inline ITemplateManager<IAITemplate>* aiTemplateManager = nullptr;
inline IKitTemplates* kitTemplates = nullptr;
inline ITemplateManager<IWeaponTemplate>* weaponTemplateManager = nullptr;

} // namespace kelv::vh::ai
