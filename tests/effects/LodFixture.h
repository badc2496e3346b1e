#pragma once
// A world with the level-of-detail classes registered, the selector pool,
// the selector template manager as the global one, and a render view whose
// field of view can be set or removed.
#include "base/ClassManager.h"
#include "base/SmartPtr.h"
#include "effects/LodObject.h"
#include "effects/LodSelectorTemplateManager.h"
#include "effects/ObjTemplLodModule.h"
#include "effects/PathLodSelector.h"
#include "support/NullRenderView.h"
#include "world/WorldFixture.h"

namespace vhtest::effects {

using namespace kelv::sarn;
using namespace kelv::sarn::world;

class FieldOfView : public NullRenderView {
public:
    kelv::sarn::u32 addRef() override { return 1; }
    kelv::sarn::u32 release() override { return 1; }
    kelv::sarn::IBase* queryInterface(kelv::sarn::u32) override { return nullptr; }
    float getFieldOfView() const override { return fov; }
    float fov = 1.0471976f;
};

class LodTest : public vhtest::world::WorldTest {
protected:
    LodTest()
    {
        static const bool once = [] {
            auto module = SmartPtr<ObjTemplLodModule>::adopt(new ObjTemplLodModule);
            std::vector<ClassRegInfo> classes;
            module->getClassList(classes);
            for (const ClassRegInfo& info : classes)
                classManager.registerClass(info);
            PathLodSelector::initMemory();
            return true;
        }();
        (void)once;
        lodSelectorTemplateManager = &m_selectors;
        m_templates->registerTemplateClass(CID_LodObjectTemplate, "LodObject");
        LodObject::m_distanceLodFactor = 1.0f;
        DistCompareLodSelector2Switch::m_comparisonLodSelectorValue = 0;
    }
    ~LodTest() override
    {
        rend::renderView = nullptr;
        m_selectors.deleteAll();
        lodSelectorTemplateManager = nullptr;
        ILodObject::forceHighestLod = false;
    }

    // A template of the kind, filled by the given values; no reference for the caller.
    template <class I>
    I* make(u32 classId, const std::string& name)
    {
        ILodSelectorTemplate* t = m_selectors.createTemplate(classId, name);
        return t ? static_cast<I*>(t->queryInterface(interfaceOf(classId))) : nullptr;
    }

    static u32 interfaceOf(u32 classId)
    {
        switch (classId) {
        case CID_DistLodSelectorTemplate: return IID_IDistLodSelectorTemplate;
        case CID_CompareLodSelectorTemplate: return IID_ICompareLodSelectorTemplate;
        case CID_DistCompareLodSelectorTemplate: return IID_IDistCompareLodSelectorTemplate;
        default: return IID_IDistCompareLodSelectorTemplate2;
        }
    }

    FieldOfView m_view;
    LodSelectorTemplateManager m_selectors;
};

// A selector as its owner holds it: released at the end of the scope.
using Selector = SmartPtr<ILodSelector>;
inline Selector selectorOf(ILodSelectorTemplate* t)
{
    return Selector::adopt(t->createLodSelector());
}

} // namespace vhtest::effects
