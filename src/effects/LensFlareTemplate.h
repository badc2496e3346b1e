#pragma once
// The template of lens flares: the flare sprites and coronas drawn along the
// line from a bright light through the screen centre. Nothing on the server
// builds its flares, so its objects stay plain simple objects; it writes no
// script lines.
#include <string>
#include <vector>

#include "base/math/BaseVector2.h"
#include "base/math/BaseVector4.h"
#include "effects/EffectIds.h"
#include "world/templ/SimpleObjectTemplate.h"

namespace kelv::sarn::world {

class Flare;

class LensFlareTemplate : public SimpleObjectTemplate {
public:
    static constexpr float c_flareScaleDistance = 15.0f;

    LensFlareTemplate() = default;

    u32 getClassID() const override { return CID_LensFlareTemplate; }
    const IObjectTemplate* queryImplementation(u32 classId) const override;
    IObject* createObject() override;
    // Saved template scripts hold no lens flare.
    bool makeScript(io::IStream*) override { return false; }

    // Builds one flare per counted flare and corona, once.
    void initLensFlares();
    // Each count is taken only while it is still unset.
    void setLensFlareCount(int count);
    void setCoronaCount(int count);
    void setBackFlareCount(int) {}
    void setFlareScaleDistance(float distance) { m_flareScaleDistance = distance; }
    float getFlareScaleDistance() const { return m_flareScaleDistance; }

    // Index i addresses the i-th lens flare or corona; others are ignored.
    void setFlareSize(const Vec2& size, int i);
    void setFlareSize2(const Vec2& size, int i);
    void setFlareRot(float rotation, int i);
    void setFlareColor(const Vec4& color, int i);
    void setFlareColor2(const Vec4& color, int i);
    void setFlareFadeAngleFactor(float factor, int i);
    void setFlareDistance(float, int) {}
    void setFlareTexture(const std::string&, int) {}
    void setCoronaSize(const Vec2& size, int i);
    void setCoronaSize2(const Vec2& size, int i);
    void setCoronaRot(float rotation, int i);
    void setCoronaColor(const Vec4& color, int i);
    void setCoronaColor2(const Vec4& color, int i);
    void setCoronaFadeAngleFactor(float factor, int i);
    void setCoronaDistance(float, int) {}
    void setCoronaTexture(const std::string&, int) {}

    const std::vector<Flare*>& getFlares() const { return m_flares; }
    int getLensFlareCount() const { return m_lensFlareCount; }
    int getCoronaCount() const { return m_coronaCount; }
    int getTotalCount() const { return m_totalCount; }
    bool getSun() const { return m_sun; }
    int getOn() const { return m_on; }

protected:
    ~LensFlareTemplate() override;

private:
    Flare* flareAt(int at);
    Flare* lensFlare(int i);
    Flare* corona(int i);

    std::vector<Flare*> m_flares;
    int m_lensFlareCount = 0;
    int m_coronaCount = 0;
    int m_totalCount = 0;
    bool m_sun = false;
    float m_flareScaleDistance = c_flareScaleDistance;
    std::string m_flareName;
    int m_on = 1;
};

} // namespace kelv::sarn::world
