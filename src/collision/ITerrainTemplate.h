#pragma once
// The settings of a terrain template as level scripts give them. Most serve
// only a renderer; the file, material map and size, world size, y scale,
// water level and sea floor level shape the terrain's answers.
#include <string>

#include "base/math/Vector.h"
#include "world/IGeometryTemplate.h"

namespace kelv::sarn::collision {

class ITerrainTemplate : public geom::IGeometryTemplate {
public:
    virtual void setFile(const std::string& file) = 0;
    virtual const std::string& getFile() const = 0;
    virtual void setMaterialMap(const std::string& name) = 0;
    virtual const std::string& getMaterialMap() const = 0;
    virtual void setMaterialSize(int size) = 0;
    virtual int getMaterialSize() const = 0;
    virtual void setTexBaseName(const std::string& name) = 0;
    virtual const std::string& getTexBaseName() const = 0;
    virtual void setDetailTexName(const std::string& name) = 0;
    virtual const std::string& getDetailTexName() const = 0;
    virtual void setDetailTexScale(float scale) = 0;
    virtual float getDetailTexScale() const = 0;
    virtual void setTexOffsetX(int offset) = 0;
    virtual int getTexOffsetX() const = 0;
    virtual void setTexOffsetY(int offset) = 0;
    virtual int getTexOffsetY() const = 0;
    virtual void setTargetTriCount(int count) = 0;
    virtual int getTargetTriCount() const = 0;
    virtual void setWorldSize(float size) = 0;
    virtual float getWorldSize() const = 0;
    virtual void setYScale(float scale) = 0;
    virtual float getYScale() const = 0;
    virtual void setWaterLevel(float level) = 0;
    virtual float getWaterLevel() const = 0;
    virtual void setWaveHeight(float height) = 0;
    virtual float getWaveHeight() const = 0;
    virtual void setWaterTexName(const std::string& name) = 0;
    virtual const std::string& getWaterTexName() const = 0;
    virtual void setWaterTexScale(const Vec3& scale) = 0;
    virtual const Vec3& getWaterTexScale() const = 0;
    virtual void setSeaFloorLevel(float level) = 0;
    virtual float getSeaFloorLevel() const = 0;
    virtual void setShadowPrecision(float precision) = 0;
    virtual float getShadowPrecision() const = 0;
    // Lightmaps are a renderer's: nothing happens in the server.
    virtual void mergeLightmaps(float a, float b) = 0;

protected:
    ~ITerrainTemplate() override = default;
};

} // namespace kelv::sarn::collision
