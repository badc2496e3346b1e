// Attaching a replication component to an object by its template's
// networkable info.
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "base/ClassFactory.h"
#include "base/Component.h"
#include "net/INetworkableInfoManager.h"
#include "support/FakeNetworkable.h"
#include "world/WorldFixture.h"

namespace vhtest::world {
namespace {

constexpr u32 c_networkableClass = 39990;
// Kept out of the class registry, so creating a component of this class has to fail.
constexpr u32 c_unknownClass = 39991;

class Info : public SimpleComponent<io::INetworkableInfo, io::IID_INetworkableInfo> {
public:
    bool getIsUnique() const override { return false; }
    bool getForceNetworkableId() const override { return false; }
    float getBasePriority() const override { return 0.75f; }
    io::PredictionMode getPredictionMode() const override { return io::PMNone; }
};

class InfoManager : public Component<Bases<io::INetworkableInfoManager>,
                                     Answers<Itf<io::INetworkableInfoManager, io::IID_INetworkableInfoManager>>> {
public:
    io::INetworkableInfo* getInfo(const std::string& name) override
    {
        auto it = infos.find(name);
        // The pointer leads into the map; std::map leaves its nodes in place when others are
        // added, so it stays valid until the record is erased.
        return it == infos.end() ? nullptr : &it->second;
    }
    std::map<std::string, Info> infos;
};

using Networkable = vhtest::FakeNetworkable;

class NetworkableCompTest : public WorldTest {
protected:
    NetworkableCompTest()
    {
        // A function-local static runs this once per process, however many fixtures are built; the
        // class registry is global and outlives them.
        static const bool once = [] {
            classManager.registerClass({c_networkableClass, "test.Networkable", &ClassFactory<Networkable>::create});
            return true;
        }();
        (void)once;
        // Indexing a missing key creates a default record, which makes soldier the one name the
        // manager knows.
        m_infos.infos["soldier"];
        io::networkableInfoManager = &m_infos;
    }
    // The global would otherwise point at m_infos after the fixture is gone.
    ~NetworkableCompTest() override { io::networkableInfoManager = nullptr; }

    InfoManager m_infos;
};

TEST_F(NetworkableCompTest, AttachesOnlyWhatTheTemplateNamesAndTheManagerKnows)
{
    struct Case {
        const char* info;
        bool manager;
        u32 classId;
        bool answer;
        bool attached;
    };
    const Case cases[] = {
        {"", true, c_networkableClass, true, false},        // not replicated: nothing to do
        {"", false, c_networkableClass, true, false},       // the manager is not asked then
        {"soldier", false, c_networkableClass, false, false},
        {"soldier", true, c_unknownClass, false, false},
        {"tank", true, c_networkableClass, false, false},   // unknown record
        {"soldier", true, c_networkableClass, true, true},
    };
    // The answer and the attachment are checked apart: an empty name answers true although nothing
    // is attached, while a named info that cannot be served answers false.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.info) + (c.manager ? " with manager" : " without manager"));
        m_template->setNetworkableInfo(c.info);
        io::networkableInfoManager = c.manager ? &m_infos : nullptr;
        IObject* o = make();
        EXPECT_EQ(setNetworkableComp(o, c.classId), c.answer);
        ASSERT_EQ(o->m_networkable != nullptr, c.attached);
        if (c.attached) {
            auto* n = static_cast<Networkable*>(o->m_networkable);
            EXPECT_EQ(n->owner, static_cast<void*>(o));
            EXPECT_EQ(n->info, &m_infos.infos["soldier"]);
            EXPECT_FLOAT_EQ(n->priority, 0.75f);
            // A count of 2 right after addRef means that the reference from creation was passed on
            // or given up; release restores the count.
            EXPECT_EQ(n->addRef(), 2u); // the object holds the only other reference
            n->release();
        }
        o->immediateDestroy();
    }
}

} // namespace
} // namespace vhtest::world
