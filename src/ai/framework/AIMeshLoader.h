#pragma once
// The AI meshes of the objects' geometries: "AIMeshes/<name>.sm", where the
// name is the object's standard mesh file name up to its last "_" followed
// by "_a1". Each is loaded once and kept by name; a name whose mesh failed
// stays empty until the cache is emptied. While it lives the loader is the
// AI mesh loader's instance.
#include <map>
#include <string>

#include "ai/core/IAIMeshLoader.h"
#include "base/SmartPtr.h"

namespace kelv::sarn::geom {
class StandardMesh;
}

namespace kelv::vh::ai {

class AIMeshLoader : public IAIMeshLoader {
public:
    AIMeshLoader();
    ~AIMeshLoader() override;
    AIMeshLoader(const AIMeshLoader&) = delete;
    AIMeshLoader& operator=(const AIMeshLoader&) = delete;

    sarn::collision::ICollisionMesh* getAIMesh(sarn::geom::IGeometry* geometry) override;
    sarn::collision::ICollisionMesh* getAIMesh(const std::string& name) override;
    bool reset() override;

    // tank_hull_m1 gives tank_hull_a1, crate gives crate_a1.
    static std::string aiMeshName(const std::string& meshFile);
    std::size_t getCacheSize() const { return m_cache.size(); }

private:
    std::map<std::string, sarn::SmartPtr<sarn::geom::StandardMesh>> m_cache;
};

} // namespace kelv::vh::ai
