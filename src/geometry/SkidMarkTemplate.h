#pragma once
// The tyre-track settings of the wheel-track database, per ground material
// (0 to 31, each its own column of the track texture), and the ring of
// vertex buffers its tracks share: the (n + 1)-th track takes the first
// track's buffer, so at most n tracks keep their vertices.
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "base/Component.h"
#include "base/math/BaseVector3.h"
#include "geometry/GeometryIds.h"
#include "geometry/SkidVertex.h"
#include "world/IGeometryTemplate.h"

namespace kelv::sarn::geom {

class SkidMark;

class SkidMarkTemplate
    : public Component<Bases<IGeometryTemplate>,
                       Answers<Itf<IGeometryTemplate, IID_IPersist>, Itf<IGeometryTemplate, IID_IGeometryTemplate>,
                               Itf<IGeometryTemplate, IID_ISkidMarkTemplate>>> {
public:
    static constexpr unsigned c_materials = 32;
    static constexpr float c_columnWidth = 1.0f / 32.0f;
    // More tracks than this would only hold memory that nothing draws.
    static constexpr unsigned c_maxSkidMarks = 65536;

    SkidMarkTemplate();

    u32 getClassID() const override { return CID_SkidMarkTemplate; }
    void setName(const std::string& name) override { m_name = name; }
    const std::string& getName() const override { return m_name; }
    // A new track with one reference, holding the next buffer of the ring.
    IGeometry* createGeometry() override;

    void setTexture(const std::string&) {}
    void setBumpTexture(const std::string&) {}
    // Refused with a warning unless positive and finite.
    void setPatchSize(float size);
    float getPatchSize() const;
    float getPatchSizeSquared() const { return m_patchSizeSquared; }
    void setNumPatches(unsigned count) { m_numPatches = count; }
    unsigned getNumPatches() const { return m_numPatches; }
    void setShowBump(bool on) { m_showBump = on; }
    bool getShowBump() const { return m_showBump; }
    void setBumpIntensity(float intensity) { m_bumpIntensity = intensity; }
    float getBumpIntensity() const { return m_bumpIntensity; }
    // Materials from 32 on are ignored.
    void setMaterialSkidMarkExtraWidth(unsigned material, float width);
    float getMaterialSkidMarkExtraWidth(unsigned material) const;
    void setIntensityClamp(unsigned material, float clamp);
    float getIntensityClamp(unsigned material) const;
    void setColor(unsigned material, const Vec3& color);
    Vec3 getColor(unsigned material) const;

    // Makes the ring exactly n empty buffers; 0 and more than the cap are refused.
    void setNumSkidMarks(unsigned count);
    unsigned getNumSkidMarks() const { return m_numSkidMarks; }
    // Empties the next buffer of the ring and hands it to the taker; -1
    // while the ring is empty.
    int getVertexMemory(const SkidMark* taker);
    // Null once another track took the buffer over.
    std::vector<SkidVertex>* buffer(int index, const SkidMark* holder);

    void remove(SkidMark* mark);
    const std::list<SkidMark*>& getInstances() const { return m_instances; }

private:
    std::list<SkidMark*> m_instances;
    std::string m_name;
    float m_patchSizeSquared = 0.25f;
    unsigned m_numPatches = 50;
    float m_extraWidth[c_materials];
    float m_intensityClamp[c_materials];
    Vec3 m_color[c_materials];
    bool m_showBump = true;
    float m_bumpIntensity = 1.0f;
    std::vector<std::vector<SkidVertex>> m_vertexMemory;
    std::vector<const SkidMark*> m_bufferHolders;
    unsigned m_nextBuffer = 0;
    unsigned m_numSkidMarks = 0;
};

} // namespace kelv::sarn::geom
