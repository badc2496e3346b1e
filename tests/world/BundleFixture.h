/*
 * Builds bundle objects for tests and cleans up after them. bundle() and rotational() make named
 * templates, create() turns a template into an initialised object and records it in m_roots, and
 * the destructor destroys what is recorded there. The static helpers look into a finished object
 * or compare matrices. The random counter and the level-loading flag are static in BundleTemplate,
 * so the constructor sets them again for each test.
 */
#pragma once
// Real bundle templates in the fixture's template manager, under class ids
// of their own beside the fixture's stand-in bundle class.
#include <cmath>
#include <string>
#include <vector>

#include "support/FakeArmor.h"
#include "support/FakeGame.h"
#include "support/FakePhysicsNode.h"
#include "world/Bundle.h"
#include "world/RotationalBundleTemplate.h"
#include "world/WorldFixture.h"

namespace vhtest::world {

constexpr u32 c_realBundleClass = 48001;
constexpr u32 c_realRotationalClass = 48013;

class BundleTest : public WorldTest {
protected:
    BundleTest()
    {
        // GoogleTest builds a new fixture for each test, so the static keeps this registration to
        // one run per process, while the calls on m_templates below are repeated.
        static const bool once = [] {
            classManager.registerClass(
                {c_realBundleClass, "test.Template.RealBundle", &ClassFactory<BundleTemplate>::create});
            classManager.registerClass({c_realRotationalClass, "test.Template.RealRotational",
                                        &ClassFactory<RotationalBundleTemplate>::create});
            return true;
        }();
        (void)once;
        m_templates->registerTemplateClass(c_realBundleClass, "RealBundle");
        m_templates->registerTemplateClass(c_realRotationalClass, "RealRotational");
        BundleTemplate::randomCounter = 1;
        BundleTemplate::setLevelLoading(false);
    }
    ~BundleTest() override
    {
        // A test that detaches a child must add it to m_roots, and one that attaches a root
        // elsewhere must take it out, or it is lost or destroyed twice.
        for (IObject* root : m_roots)
            root->immediateDestroy();
    }

    BundleTemplate* bundle(const std::string& name, const std::vector<std::string>& children = {})
    {
        auto* t = static_cast<BundleTemplate*>(m_templates->createTemplate(c_realBundleClass, name));
        for (const std::string& child : children)
            t->addTemplate(child);
        return t;
    }

    RotationalBundleTemplate* rotational(const std::string& name)
    {
        return static_cast<RotationalBundleTemplate*>(m_templates->createTemplate(c_realRotationalClass, name));
    }

    // A root object, destroyed with the fixture.
    IObject* create(IObjectTemplate* t)
    {
        IObject* o = t->createObject();
        // A refused template yields null, which is returned but not recorded.
        if (o) {
            o->init();
            m_roots.push_back(o);
        }
        return o;
    }

    static std::vector<IObject*> childrenOf(IObject* o)
    {
        std::vector<IObject*> out;
        for (IObject* c = o->getChild(); c; c = c->m_nextSibling)
            out.push_back(c);
        return out;
    }

    static FakePhysicsNode* nodeOf(IObject* o)
    {
        return static_cast<FakePhysicsNode*>(o->queryComponent(IID_IPhysicsNode, IID_IPhysicsNode));
    }

    static FakeArmor* giveArmor(IObject* o)
    {
        auto* armor = new FakeArmor;
        o->setComponent(kelv::vh::rules::IID_IArmor, armor);
        // Drops the reference from new; the object's component keeps the armor alive for the
        // caller.
        armor->release();
        return armor;
    }

    static bool sameMatrix(const Mat4& a, const Mat4& b, float tolerance = 0.0f)
    {
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                if (std::fabs(a[r][c] - b[r][c]) > tolerance)
                    return false;
        return true;
    }

    std::vector<IObject*> m_roots;
};

} // namespace vhtest::world
