/*
 * Builds and owns the Flare records that LensFlare objects point to. The counts are set first,
 * initLensFlares then creates all records in one vector, lens flares ahead of coronas, and only
 * after that do the setters have something to change. Each setter finds its record through
 * lensFlare() or corona() and writes it through setOn(), so a bad index changes nothing.
 */
#include "effects/LensFlareTemplate.h"

#include "base/ClassFactory.h"
#include "effects/Flare.h"
#include "effects/FxModuleParts.h"
#include "effects/LensFlare.h"

namespace kelv::sarn::world {

void appendLensFlareClasses(std::vector<ClassRegInfo>& list)
{
    list.push_back(
        {CID_LensFlareTemplate, "kelv.sarn.world.ObjectTemplate.LensFlare", &ClassFactory<LensFlareTemplate>::create});
}

LensFlareTemplate::~LensFlareTemplate()
{
    // Objects hold plain pointers to these flares, so they must not use them once the template is
    // gone.
    for (Flare* flare : m_flares)
        delete flare;
}

const IObjectTemplate* LensFlareTemplate::queryImplementation(u32 classId) const
{
    return classId == CID_LensFlareTemplate ? this : SimpleObjectTemplate::queryImplementation(classId);
}

IObject* LensFlareTemplate::createObject()
{
    return new LensFlare(this);
}

void LensFlareTemplate::initLensFlares()
{
    // Once flares exist a further call does nothing, so it cannot add a second set behind the
    // first.
    if ((m_lensFlareCount == 0 && m_coronaCount == 0) || !m_flares.empty())
        return;
    m_totalCount = m_lensFlareCount + m_coronaCount;
    m_flareScaleDistance = c_flareScaleDistance;
    for (int i = 0; i < m_totalCount; ++i) {
        auto* flare = new Flare;
        flare->m_color = flare->m_color2 = Vec4(255.0f, 255.0f, 255.0f, 255.0f);
        flare->m_size = flare->m_size2 = Vec2(1.0f, 1.0f);
        flare->m_rotation = 1.0f;
        flare->m_fadeAngleFactor = 1.0f;
        flare->m_name = "flare" + std::to_string(i);
        // With 2 lens flares and 3 coronas, indexes 0 and 1 stay plain and 2 to 4 get the corona
        // flag.
        if (i >= m_lensFlareCount)
            flare->m_flags |= Flare::c_corona;
        m_flares.push_back(flare);
    }
}

void LensFlareTemplate::setLensFlareCount(int count)
{
    // The first positive count wins: 4 and then 6 leaves 4.
    if (m_lensFlareCount == 0 && count > 0)
        m_lensFlareCount = count;
}

void LensFlareTemplate::setCoronaCount(int count)
{
    if (m_coronaCount < 1 && count > 0)
        m_coronaCount = count;
}

Flare* LensFlareTemplate::flareAt(int at)
{
    // Before the flares are built there is none to set.
    return at >= 0 && static_cast<std::size_t>(at) < m_flares.size() ? m_flares[static_cast<std::size_t>(at)]
                                                                     : nullptr;
}

Flare* LensFlareTemplate::lensFlare(int i)
{
    // The bound is the lens flare count, not the vector size, so an index past it cannot reach a
    // corona.
    return i >= 0 && i < m_lensFlareCount ? flareAt(i) : nullptr;
}

Flare* LensFlareTemplate::corona(int i)
{
    // Coronas sit behind the lens flares: with 2 lens flares, corona 1 is record 3.
    return i >= 0 && i < m_coronaCount ? flareAt(m_lensFlareCount + i) : nullptr;
}

namespace {

// The pointer to member picks the field, so one function serves the Vec2, Vec4 and float setters
// and holds their null check.
template <class V>
void setOn(Flare* flare, V Flare::*field, const V& value)
{
    if (flare)
        flare->*field = value;
}

} // namespace

void LensFlareTemplate::setFlareSize(const Vec2& size, int i)
{
    setOn(lensFlare(i), &Flare::m_size, size);
}
void LensFlareTemplate::setFlareSize2(const Vec2& size, int i)
{
    setOn(lensFlare(i), &Flare::m_size2, size);
}
void LensFlareTemplate::setFlareRot(float rotation, int i)
{
    setOn(lensFlare(i), &Flare::m_rotation, rotation);
}
void LensFlareTemplate::setFlareColor(const Vec4& color, int i)
{
    setOn(lensFlare(i), &Flare::m_color, color);
}
void LensFlareTemplate::setFlareColor2(const Vec4& color, int i)
{
    setOn(lensFlare(i), &Flare::m_color2, color);
}
void LensFlareTemplate::setFlareFadeAngleFactor(float factor, int i)
{
    setOn(lensFlare(i), &Flare::m_fadeAngleFactor, factor);
}
void LensFlareTemplate::setCoronaSize(const Vec2& size, int i)
{
    setOn(corona(i), &Flare::m_size, size);
}
void LensFlareTemplate::setCoronaSize2(const Vec2& size, int i)
{
    setOn(corona(i), &Flare::m_size2, size);
}
void LensFlareTemplate::setCoronaRot(float rotation, int i)
{
    setOn(corona(i), &Flare::m_rotation, rotation);
}
void LensFlareTemplate::setCoronaColor(const Vec4& color, int i)
{
    setOn(corona(i), &Flare::m_color, color);
}
void LensFlareTemplate::setCoronaColor2(const Vec4& color, int i)
{
    setOn(corona(i), &Flare::m_color2, color);
}
void LensFlareTemplate::setCoronaFadeAngleFactor(float factor, int i)
{
    setOn(corona(i), &Flare::m_fadeAngleFactor, factor);
}

} // namespace kelv::sarn::world
