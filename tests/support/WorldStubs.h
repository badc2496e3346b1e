#pragma once
// Objects and templates that answer every operation with nothing, so a test
// fake overrides only what it is about.
#include <string>

#include "world/IObject.h"
#include "world/IObjectTemplate.h"

namespace vhtest {

class StubObject : public kelv::sarn::world::IObject {
public:
    using u32 = kelv::sarn::u32;
    void init() override {}
    void destroy() override {}
    void immediateDestroy() override {}
    bool isObjectDestroyed() const override { return false; }
    bool setComponent(u32, kelv::sarn::IBase*) override { return true; }
    kelv::sarn::IBase* queryComponent(u32, u32) override { return nullptr; }
    void updateFlags(u32 set, u32 clear) override { m_flags = (m_flags | set) & ~clear; }
    const std::string& getName() const override { return m_name; }
    void setName(const std::string& name) override { m_name = name; }
    const kelv::sarn::Pos3& getAbsolutePosition() const override { return m_position; }
    void setAbsolutePosition(const kelv::sarn::Pos3& p) override { m_position = p; }
    const kelv::sarn::Mat4& getAbsoluteTransformation() const override { return m_matrix; }
    void setAbsoluteTransformation(const kelv::sarn::Mat4& m) override { m_matrix = m; }
    float getBoundingRadius() override { return m_radius; }
    void handleVisualUpdate(float, float) override {}
    void handleFrameUpdate(float) override {}
    void handleUpdate(float, u32) override {}
    bool handleCollision(IObject*, const kelv::sarn::Vec3&, const kelv::sarn::Vec3&, const kelv::sarn::Vec3&, int,
                         int) override
    {
        return true;
    }
    void updateComponents() override {}
    u32 getUpdateFrequency() const override { return 0; }
    kelv::sarn::world::UpdateFreqencyType getUpdateFrequencyType() const override { return {}; }
    void setUpdateFrequencyType(kelv::sarn::world::UpdateFreqencyType) override {}
    const kelv::sarn::Vec3& getRelativePosition() const override { return m_position; }
    void setRelativePosition(const kelv::sarn::Vec3&) override {}
    const kelv::sarn::Mat4& getRelativeTransformation() const override { return m_matrix; }
    void setRelativeTransformation(const kelv::sarn::Mat4&) override {}
    kelv::sarn::world::ICompositeObject* getChild() override { return nullptr; }
    void addChild(kelv::sarn::world::ICompositeObject*) override {}
    void removeChild(kelv::sarn::world::ICompositeObject*) override {}
    void addSibling(kelv::sarn::world::ICompositeObject*) override {}
    void removeSibling(kelv::sarn::world::ICompositeObject*) override {}
    void setParent(kelv::sarn::world::ICompositeObject*) override {}
    void resetCachedRootParents() override {}
    kelv::sarn::world::ICompositeObject* getCachedRootParent() const override { return nullptr; }
    void setCachedRootParent(kelv::sarn::world::ICompositeObject*) const override {}
    void handlePlayerInput(kelv::sarn::world::IPlayer*, const kelv::sarn::io::PlayerInput&, float) override {}
    void handleMessage(kelv::sarn::world::TemplateMessage, kelv::sarn::world::IPlayer*) override {}
    signed char getInputId() const override { return -1; }
    void setInputId(signed char) override {}
    signed char getChildId() const override { return -1; }
    void setChildId(signed char) override {}

    std::string m_name;
    kelv::sarn::Pos3 m_position;
    kelv::sarn::Mat4 m_matrix;
    float m_radius = 1.0f;
};

template <class Base = kelv::sarn::world::IObjectTemplate>
class StubTemplate : public Base {
public:
    using u32 = kelv::sarn::u32;
    void setName(const std::string&) override {}
    void setId(u32) override {}
    u32 getFlags() const override { return 0; }
    void updateFlags(u32, u32) override {}
    kelv::sarn::world::IObject* createObject() override { return nullptr; }
    void setComponent(u32, kelv::sarn::IBase*) override {}
    kelv::sarn::IBase* queryComponent(u32, u32) const override { return nullptr; }
    void preCache() override {}
    void setCullRadiusScale(float) override {}
    float getCullRadiusScale() const override { return 1.0f; }
    bool makeScript(kelv::sarn::io::IStream*) override { return true; }
    void setNetworkableInfo(const std::string&) override {}
    const std::string& getNetworkableInfo() const override { return m_info; }
    bool getRotationalBundleSettings(kelv::sarn::io::RotationalBundleSettings&) const override { return false; }

private:
    std::string m_info;
};

} // namespace vhtest
