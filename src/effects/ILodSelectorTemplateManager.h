#pragma once
// The named selector templates and the active one, on which the selector
// template commands act.
#include <string>

#include "effects/ILodSelectorTemplate.h"

namespace kelv::sarn::world {

class ILodSelectorTemplateManager : public IBase {
public:
    virtual void addTemplate(ILodSelectorTemplate* t, const std::string& name) = 0;
    // No reference for the caller; null when the name is taken or the class unknown.
    virtual ILodSelectorTemplate* createTemplate(u32 classId, const std::string& name) = 0;
    // The stored template, else a new one when the name is a type word.
    virtual ILodSelectorTemplate* getTemplate(const std::string& name) = 0;
    virtual void setActive(ILodSelectorTemplate* t) = 0;
    virtual ILodSelectorTemplate* getActive() = 0;
    virtual void deleteAll() = 0;

protected:
    ~ILodSelectorTemplateManager() override = default;
};

// Filled by the class registry from the level-of-detail module's singletons.
inline ILodSelectorTemplateManager* lodSelectorTemplateManager = nullptr;

} // namespace kelv::sarn::world
