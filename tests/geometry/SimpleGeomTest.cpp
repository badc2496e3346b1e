/*
 * Checks a simple shape, its template and the console script both can write. A template passes its
 * settings to the instances it creates; an instance then writes the settings in which it differs
 * from its template. The script helper turns either one into text, which is compared word for word
 * or fed back through the codec. Other tests cover an instance without a template and the refusal
 * of unusable scales.
 */
#include "geometry/SimpleGeom.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "base/ClassFactory.h"
#include "geometry/SimpleGeomTemplate.h"
#include "io/MemStream.h"
#include "support/DebugRecorder.h"

namespace vhtest {
namespace {

using namespace kelv::sarn;
using geom::SimpleGeom;
using geom::SimpleGeomTemplate;
using geom::SimpleGeomType;

std::string script(io::IConsoleSaveable* saveable)
{
    auto stream = SmartPtr<io::MemStream>::adopt(new io::MemStream);
    EXPECT_TRUE(saveable->makeScript(static_cast<io::IMemStream*>(stream.get())));
    // Built from pointer and size, so the stream's data needs no terminating zero.
    return std::string(static_cast<const char*>(stream->getPtr()), stream->getSize());
}

SmartPtr<SimpleGeom> instanceOf(SimpleGeomTemplate* t)
{
    // Takes over the reference that createGeometry returns, so clearing the pointer destroys the
    // instance.
    return SmartPtr<SimpleGeom>::adopt(static_cast<SimpleGeom*>(t->createGeometry()));
}

TEST(SimpleGeomTest, TemplateWritesItsDefaultsAndItsShapeReadsBack)
{
    auto t = SmartPtr<SimpleGeomTemplate>::adopt(new SimpleGeomTemplate);
    t->setName("ball");
    // An empty shader still gets its line, with the space after the keyword left in place.
    EXPECT_EQ(script(t.get()), "GeometryTemplate.create SimpleGeom ball\n"
                               "GeometryTemplate.type Sphere\n"
                               "GeometryTemplate.shader \n"
                               "GeometryTemplate.color 1/1/1\n"
                               "GeometryTemplate.scale 1/1/1\n");

    t->setType(SimpleGeomType::Box);
    const std::string text = script(t.get());
    const std::string line = "GeometryTemplate.type ";
    const std::size_t at = text.find(line);
    ASSERT_NE(at, std::string::npos);
    SimpleGeomType read = SimpleGeomType::Plane;
    // The substring runs to the end of the script, so the codec has to stop after the first word
    // and ignore the shader, color and scale lines behind it.
    ConsoleCodec<SimpleGeomType>::read(text.substr(at + line.size()), read);
    EXPECT_EQ(read, SimpleGeomType::Box);
}

TEST(SimpleGeomTest, ShapeWordsReadWithoutCaseAndAnythingElseIsASphere)
{
    const std::pair<const char*, SimpleGeomType> cases[] = {
        {"box", SimpleGeomType::Box},        {"PLANE extra", SimpleGeomType::Plane}, {"Sphere", SimpleGeomType::Sphere},
        {"cube", SimpleGeomType::Sphere},    {"", SimpleGeomType::Sphere},
    };
    for (const auto& [text, shape] : cases) {
        // Starts as Plane so that the fallback to Sphere shows as a real write.
        SimpleGeomType read = SimpleGeomType::Plane;
        ConsoleCodec<SimpleGeomType>::read(text, read);
        EXPECT_EQ(read, shape) << text;
    }
    EXPECT_EQ(ConsoleCodec<SimpleGeomType>::write(static_cast<SimpleGeomType>(7)), "");
}

TEST(SimpleGeomTest, TemplateSettingsReachLaterInstancesButTesselationReachesAll)
{
    auto t = SmartPtr<SimpleGeomTemplate>::adopt(new SimpleGeomTemplate);
    auto first = instanceOf(t.get());
    t->setColor(Vec3(0.5f, 0, 0));
    // Set after the first instance was made, yet both must report it. The color set just above
    // reaches the second instance alone.
    t->setTesselation({8u, 9u});
    auto second = instanceOf(t.get());

    EXPECT_EQ(first->getColor(), Vec3(1, 1, 1));
    EXPECT_EQ(second->getColor(), Vec3(0.5f, 0, 0));
    EXPECT_EQ(first->getTesselation(), (BaseVector2<unsigned>{8u, 9u}));
    EXPECT_EQ(second->getTesselation(), (BaseVector2<unsigned>{8u, 9u}));

    // A released instance leaves the template's list.
    EXPECT_EQ(t->getInstances().size(), 2u);
    first = nullptr;
    EXPECT_EQ(t->getInstances().size(), 1u);
    EXPECT_EQ(t->getInstances().front(), second.get());
}

TEST(SimpleGeomTest, InstanceWritesOnlyWhatDiffersFromItsTemplate)
{
    auto t = SmartPtr<SimpleGeomTemplate>::adopt(new SimpleGeomTemplate);
    t->setShader("glow");
    auto g = instanceOf(t.get());
    EXPECT_EQ(script(g.get()), "");

    g->setScale(Vec3(2, 4, 1));
    // A shortened form of the template's "glow", so a comparison of the leading letters alone
    // would wrongly drop the line.
    g->setShader("glo");
    EXPECT_EQ(script(g.get()), "Object.geometry.scale 2/4/1\nObject.geometry.shader glo\n");
    // Half the largest scale, 4 / 2 = 2. The box reaches half the scale to each side of the
    // origin, so a scale of 2/4/1 gives 1, 2 and 0.5.
    EXPECT_FLOAT_EQ(g->getRadius(), 2.0f);
    EXPECT_EQ(g->getBoundingBox().m_min, Vec3(-1, -2, -0.5f));
    EXPECT_EQ(g->getBoundingBox().m_max, Vec3(1, 2, 0.5f));
}

TEST(SimpleGeomTest, FactoryInstanceHasNoSizeAndWritesEveryLine)
{
    // With no template there is nothing to compare against, so the four settings are all written,
    // and the scale stays zero instead of the template's 1/1/1.
    IBase* made = ClassFactory<SimpleGeom>::create(geom::IID_ISimpleGeom, nullptr);
    ASSERT_NE(made, nullptr);
    auto g = SmartPtr<SimpleGeom>::adopt(dynamic_cast<SimpleGeom*>(made));
    EXPECT_EQ(g->getTemplate(), nullptr);
    EXPECT_EQ(g->getRadius(), 0.0f);
    EXPECT_EQ(script(g.get()), "Object.geometry.type Sphere\nObject.geometry.scale 0/0/0\n"
                               "Object.geometry.color 0/0/0\nObject.geometry.shader \n");
}

TEST(SimpleGeomTest, UnusableScalesAreRefusedAndTheOldOneStays)
{
    auto t = SmartPtr<SimpleGeomTemplate>::adopt(new SimpleGeomTemplate);
    t->setName("ball");
    auto g = instanceOf(t.get());
    for (const Vec3& bad : {Vec3(0, 1, 1), Vec3(1, -2, 1), Vec3(1, 1, std::nanf("")), Vec3(INFINITY, 1, 1)}) {
        // Made anew for each scale, so the count of two covers one warning from the template and
        // one from the instance.
        DebugRecorder debug;
        t->setScale(bad);
        g->setScale(bad);
        EXPECT_EQ(t->getScale(), Vec3(1, 1, 1));
        EXPECT_EQ(g->getScale(), Vec3(1, 1, 1));
        EXPECT_EQ(debug.texts(c_DTWarning).size(), 2u);
        EXPECT_TRUE(debug.contains(c_DTWarning, "ball"));
    }
}

} // namespace
} // namespace vhtest
