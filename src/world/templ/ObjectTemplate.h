#pragma once
// The part of every template that is common to all classes: name, id, the
// flag word, shared components, the cull radius scale, the networkable info
// name and the script lines that describe them. Reference counting,
// interface lookup and object creation are the subclasses' own.
#include <map>
#include <sstream>
#include <string>

#include "base/SmartPtr.h"
#include "io/IConsoleSaveable.h"
#include "world/IObjectTemplate.h"
#include "world/ScriptNames.h"

namespace kelv::sarn::world {

class ObjectTemplate : public IObjectTemplate, public io::IConsoleSaveable {
public:
    u32 getClassID() const override { return CID_ObjectTemplate; }
    // Control characters and double quotes are dropped: names reach script lines.
    void setName(const std::string& name) override;
    const std::string& getName() const override { return m_name; }
    void setId(u32 id) override { m_id = id; }
    u32 getId() const override { return m_id; }
    u32 getFlags() const override { return m_flags; }
    void updateFlags(u32 set, u32 clear) override { m_flags = (m_flags | set) & ~clear; }
    const IObjectTemplate* queryImplementation(u32 classId) const override
    {
        return classId == CID_ObjectTemplate ? this : nullptr;
    }
    void setComponent(u32 componentId, IBase* component) override { m_components[componentId] = component; }
    IBase* queryComponent(u32 componentId, u32 iid) const override;
    void preCache() override;
    void setCullRadiusScale(float scale) override { m_cullRadiusScale = scale; }
    float getCullRadiusScale() const override { return m_cullRadiusScale; }
    // Writes the lines in one write; false when the stream took less.
    bool makeScript(io::IStream* stream) override;
    void setNetworkableInfo(const std::string& name) override { m_networkableInfo = name; }
    const std::string& getNetworkableInfo() const override { return m_networkableInfo; }
    // Only rotational bundle templates have rotation settings.
    bool getRotationalBundleSettings(io::RotationalBundleSettings&) const override { return false; }

protected:
    ObjectTemplate() = default;
    ~ObjectTemplate() override = default;

    // The lines of this class; subclasses append theirs after the base's.
    virtual void writeScript(std::ostream& out);

private:
    std::string m_name;
    std::string m_networkableInfo;
    u32 m_id = 0;
    u32 m_flags = 0;
    std::map<u32, SmartPtr<IBase>> m_components;
    float m_cullRadiusScale = 1.0f;
};

// Gives the object a networkable of that class, bound to the replication
// settings its template names. True when there is nothing to attach.
bool setNetworkableComp(IObject* object, u32 networkableClassId);

} // namespace kelv::sarn::world
