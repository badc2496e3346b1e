#pragma once
// What every object template offers: name, id from the template manager, the
// template flag word, shared components, the cull radius scale, the name of
// the networkable info that replicates its objects, and object creation.
// Replication reads it through the view the network engine declares.
#include <string>

#include "base/IBase.h"
#include "io/IStream.h"
#include "net/IReplicatedObject.h"
#include "world/WorldIds.h"

namespace kelv::sarn::world {

class IObject;

// Template flag word.
enum TemplateFlag : u32 {
    TFSaveInSeparateFile = 1,
    TFCreateNotInGrid = 2,
    TFCreateInvisible = 4,
    TFCreateVisibleInEditor = 8,
    TFIsNotSaveable = 16,
    TFTemplateHasBeenUsed = 32,
    TFPreCacheObject = 64,
    TFRemoveAtRestart = 128,
};

class IObjectTemplate : public io::IReplicatedTemplate {
public:
    virtual void setName(const std::string& name) = 0;
    const std::string& getName() const override = 0;
    virtual void setId(u32 id) = 0;
    u32 getId() const override = 0;
    virtual u32 getFlags() const = 0;
    // (flags | set) & ~clear: a bit in both masks ends cleared.
    virtual void updateFlags(u32 set, u32 clear) = 0;
    // The template itself when it is of that class or derives from it, else null.
    virtual const IObjectTemplate* queryImplementation(u32 classId) const = 0;
    // A new object carrying one reference (the world's), or null.
    virtual IObject* createObject() = 0;
    virtual void setComponent(u32 componentId, IBase* component) = 0;
    virtual IBase* queryComponent(u32 componentId, u32 iid) const = 0;
    virtual void preCache() = 0;
    virtual void setCullRadiusScale(float scale) = 0;
    virtual float getCullRadiusScale() const = 0;
    virtual bool makeScript(io::IStream* stream) = 0;
    virtual void setNetworkableInfo(const std::string& name) = 0;
    virtual const std::string& getNetworkableInfo() const = 0;

protected:
    ~IObjectTemplate() override = default;
};

} // namespace kelv::sarn::world
