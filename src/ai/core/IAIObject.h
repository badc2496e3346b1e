#pragma once
// The AI object: the AI component of a world object (found by
// IID_IAIObject), with the plug-ins its AI template gave it and one
// information handle per side. The knowledge model implements it.
#include <string>

#include "ai/core/AIIds.h"
#include "base/math/BaseMatrix4.h"
#include "base/math/Vector.h"
#include "world/IAITemplates.h"

namespace kelv::sarn::world {
class IObject;
}

namespace kelv::vh::ai {

class IAIObjectPlugIn;

// Plug-in kinds, the bit numbers of getFlags().
enum AIObjectFlags : int {
    AIOFCover = 0, AIOFPhysical = 1, AIOFMobile = 2, AIOFUnit = 3, AIOFArmament = 4, AIOFControlInfo = 5
};

class IAIObject : public IAIComponent {
public:
    virtual void setObject(sarn::world::IObject* object) = 0;
    // The world object; may be null.
    virtual sarn::world::IObject* getObject() = 0;
    virtual sarn::Pos3 getPosition() = 0;
    virtual sarn::Mat4 getTransformation() = 0;
    virtual void setSide(int side) = 0;
    virtual int getSide() = 0;
    virtual void update() = 0;
    virtual void removeFromGrid() = 0;
    virtual void reInsertInGrid() = 0;
    // The world object moved.
    virtual void positionChanged() = 0;
    // Bit k: the object has the plug-in of kind k.
    virtual unsigned getFlags() = 0;
    // Null when the object has no plug-in of that kind.
    virtual IAIObjectPlugIn* getPlugIn(int kind) = 0;
    // The handle of what that side knows of the object; 0 when nothing.
    virtual unsigned getInformation(int side) = 0;
    // The name of the world object's template.
    virtual std::string getObjectTypeName() = 0;
    // A part of a composite object answers for the object it belongs to.
    virtual bool isPrimary() = 0;
    virtual IAIObject* getPrimaryObject() = 0;

    // Whether both world objects belong to one hierarchy (both null counts).
    bool hasSameParentObject(const IAIObject* other) const;
};

// The AI object of a world object, or null.
IAIObject* aiObjectOf(sarn::world::IObject* object);
// The AI object behind a component pointer, or null.
IAIObject* aiObjectOf(sarn::IBase* component);

} // namespace kelv::vh::ai
