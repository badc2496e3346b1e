#pragma once
// The template of composite objects built from other templates: an ordered
// list of child entries, each naming a child template with the input id,
// the number of numbered variants and the transformation it is placed with.
#include <memory>
#include <string>
#include <vector>

#include "base/Debug.h"
#include "base/math/BaseMatrix4.h"
#include "world/WorldIds.h"
#include "world/templ/SimpleObjectTemplate.h"

namespace kelv::sarn::tool {

// Components rounded to three decimals; the precision is unused.
Vec3 roundVec3(const Vec3& v, float precision);

} // namespace kelv::sarn::tool

namespace kelv::sarn::world {

class IBundleTemplate : public IBase {
public:
    virtual void addTemplate(const std::string& name) = 0;
    virtual void removeTemplate(int index) = 0;
    virtual int getNoTemplates() const = 0;
    virtual void setTransformation(const Mat4& m, int index) = 0;
    virtual std::string getTemplate(int index) const = 0;
    virtual Mat4 getTransformation(int index) const = 0;

protected:
    ~IBundleTemplate() override = default;
};

class BundleTemplate : public SimpleObjectTemplate, public IBundleTemplate {
public:
    struct TemplateInfo {
        explicit TemplateInfo(std::string n) : name(std::move(n)) {}
        virtual ~TemplateInfo() = default;
        std::string name;
        int inputId = -1;          // negative: the bundle's own
        int randomGeometries = -1; // below 1: no variants
        Mat4 transformation;
    };

    // Deeper hierarchies, and templates that contain themselves, are refused.
    static constexpr int c_maxNesting = 32;

    BundleTemplate() = default;

    u32 addRef() override { return SimpleObjectTemplate::addRef(); }
    u32 release() override { return SimpleObjectTemplate::release(); }
    IBase* queryInterface(u32 iid) override;
    u32 getClassID() const override { return CID_BundleTemplate; }
    const IObjectTemplate* queryImplementation(u32 classId) const override;
    // Null when the child list leads back to this template or nests too deep.
    IObject* createObject() override;
    bool makeScript(io::IStream* stream) override;

    // Creates, attaches and initialises one child per entry under parent.
    virtual void addBundleChilds(IPlayerObject* parent) const;
    virtual bool makeMemberScript(const TemplateInfo* entry, io::IStream* stream);

    void addTemplate(const std::string& name) override;
    void removeTemplate(int index) override;
    int getNoTemplates() const override { return static_cast<int>(m_childs.size()); }
    void setTransformation(const Mat4& m, int index) override;
    std::string getTemplate(int index) const override;
    Mat4 getTransformation(int index) const override;

    void clearTemplateList() { m_childs.clear(); }
    void setActiveTemplate(int index);
    void setInputId(int id, int index);
    void setRandomGeometries(int count, int index);
    void setPosition(const Vec3& v, int index);
    void setRotation(const Vec3& angles, int index);
    Vec3 getPosition(int index) const;
    Vec3 getRotation(int index) const;
    std::string listTemplates() const;
    // The entry of a child id; null for ids outside the list.
    const TemplateInfo* entry(int index) const;

    void setExplodePartAtDestroy(bool on) { m_explodePartAtDestroy = on; }
    bool getExplodePartAtDestroy() const { return m_explodePartAtDestroy; }

    // The entry that index-less script commands address; shared by all bundle templates.
    static inline int mActiveMemberId = 0;
    // The variant counter shared by every entry of every bundle template.
    static inline int randomCounter = 1;
    // While a level loads a missing child template is an error; later only a warning.
    static void setLevelLoading(bool loading) { s_levelLoading = loading; }
    static bool levelLoading() { return s_levelLoading; }

protected:
    ~BundleTemplate() override = default;
    // Constructs this class's object; createObject checks the child list first.
    virtual IObject* constructObject();
    // The entry addTemplate appends; derived templates keep more per member.
    virtual std::unique_ptr<TemplateInfo> makeEntry(std::string name) const;

private:
    TemplateInfo* entry(int index);
    // The name of the template an entry's next child is made from.
    static std::string childTemplateName(const TemplateInfo& info);
    bool childListIsSound() const;
    // How bad broken content is: fatal while the level loads, a warning after.
    static DebugType contentProblem();

    static inline bool s_levelLoading = false;

    std::vector<std::unique_ptr<TemplateInfo>> m_childs;
    bool m_explodePartAtDestroy = false;
};

} // namespace kelv::sarn::world
