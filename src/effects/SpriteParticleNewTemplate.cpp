/*
 * Owns the particle system template that sprite particle objects are built from, and writes its
 * settings back as script lines. createObject hands this template to a new SpriteParticleNew,
 * whose constructor asks the owned template for its geometry. writeScript reads the same settings
 * the console rows change, and mostly leaves out flags and modes that are at their usual value.
 */
#include "effects/SpriteParticleNewTemplate.h"

#include "base/ClassFactory.h"
#include "effects/FxModuleParts.h"
#include "effects/ParticleScriptLines.h"
#include "effects/SpriteParticleNew.h"

namespace kelv::sarn::world {

SpriteParticleNewTemplate::SpriteParticleNewTemplate()
    : m_particleSystemTemplate(SmartPtr<geom::ParticleSystemTemplate>::adopt(new geom::ParticleSystemTemplate))
{
}

IObject* SpriteParticleNewTemplate::createObject()
{
    return new SpriteParticleNew(this);
}

void SpriteParticleNewTemplate::writeScript(std::ostream& out)
{
    // The base class writes its lines first, and the particle lines follow in the same stream.
    ObjectTemplate::writeScript(out);
    const geom::ParticleSystemTemplate& pst = *m_particleSystemTemplate;
    const geom::ParticleSystemTemplate::Settings& s = pst.settings;
    if (s.hasCollisionPhysics)
        out << "ObjectTemplate.hasCollisionPhysics 1\n";
    if (s.hasResponsePhysics)
        out << "ObjectTemplate.hasResponsePhysics 1\n";
    writeDistributionLine(out, "timeToLive", s.timeToLive, 10.0f);
    writeDistributionLine(out, "size", s.size, 1.0f);
    writeDistributionLine(out, "gravityModifier", s.gravityModifier, 1.0f);
    writeDistributionLine(out, "drag", s.drag, 0.0f);
    writeCurveLine(out, "sizeOverTime", s.sizeOverTime);
    writeCurveLine(out, "gravityModifierOverTime", s.gravityModifierOverTime);
    writeCurveLine(out, "dragOverTime", s.dragOverTime);
    // The mip-map line depends on a texture being set. It is written only for off, because
    // useMipMaps starts as true.
    if (!pst.getTexture().empty()) {
        out << "ObjectTemplate.texture " << pst.getTexture() << '\n';
        if (!useMipMaps)
            out << "ObjectTemplate.useMipMaps 0\n";
    }
    if (s.turnsInMovingDirection)
        out << "ObjectTemplate.turnsInMovingDirection 1\n";
    // Written unconditionally, unlike the flags around it, as is colorRGBAOverTime below.
    out << "ObjectTemplate.initRotation " << s.initRotation << '\n';
    if (pst.getUseUVRotation())
        out << "ObjectTemplate.useUVRotation 1\n";
    writeDistributionLine(out, "XYSizeRatio", s.XYSizeRatio, 1.0f);
    // Source alpha and inverse source alpha are the pair that goes unwritten. Each mode is tested
    // alone, so changing one writes one line.
    if (pst.getSrcBlendMode() != rend::BMSourceAlpha)
        out << "ObjectTemplate.srcBlendMode " << ConsoleCodec<rend::BlendMode>::write(pst.getSrcBlendMode()) << '\n';
    if (pst.getDestBlendMode() != rend::BMInvSourceAlpha)
        out << "ObjectTemplate.destBlendMode " << ConsoleCodec<rend::BlendMode>::write(pst.getDestBlendMode())
            << '\n';
    writeDistributionLine(out, "rotationSpeed", s.rotationSpeed, 1.0f);
    writeCurveLine(out, "XYSizeRatioOverTime", s.XYSizeRatioOverTime);
    writeCurveLine(out, "rotationSpeedOverTime", s.rotationSpeedOverTime);
    out << "ObjectTemplate.colorRGBAOverTime " << s.colorRGBAOverTime << '\n';
    writeDistributionLine(out, "alphaTestRef", s.alphaTestRef, 0.0f);
    writeCurveLine(out, "alphaTestRefOverTime", s.alphaTestRefOverTime);
    if (s.hasStaticColor)
        out << "ObjectTemplate.hasStaticColor 1\n";
    // With 0 or 1 frames there is no animation to describe and this whole group is left out, even
    // if a speed was set. With 4 frames the count, the initial frame and the speed are written,
    // then the curve is handed to its writer.
    const auto frames = static_cast<unsigned>(pst.getNumAnimationFrames());
    if (frames > 1) {
        out << "ObjectTemplate.numAnimationFrames " << frames << '\n';
        out << "ObjectTemplate.initAnimationFrame " << s.initAnimationFrame << '\n';
        out << "ObjectTemplate.animationSpeed " << s.animationSpeed << '\n';
        writeCurveLine(out, "animationSpeedOverTime", s.animationSpeedOverTime);
    }
}

void appendSpriteParticleClasses(std::vector<ClassRegInfo>& list)
{
    // Ties the class id to its name and factory function; no template is created here.
    list.push_back({CID_SpriteParticleNewTemplate, "kelv.sarn.world.ObjectTemplate.SpriteParticleNew",
                    &ClassFactory<SpriteParticleNewTemplate>::create});
}

} // namespace kelv::sarn::world
