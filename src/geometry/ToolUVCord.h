#pragma once
// Light-map coordinates for a triangle mesh, for content tools: triangles
// that touch and face the same axis form clusters, whose flat projections
// are packed into a square grid of cells.
#include <cstdint>
#include <memory>
#include <vector>

#include "base/math/BaseVector3.h"

namespace kelv::sarn::geom {

struct poly {
    Vec3 p[3];
};

struct UVcord {
    float u[3] = {0.0f, 0.0f, 0.0f};
    float v[3] = {0.0f, 0.0f, 0.0f};
};

using UVmode = int;

struct Cluster {
    std::vector<std::uint16_t> faces;
    unsigned cursor = 0;
    float size = 0.0f;
    float minU = 0.0f, minV = 0.0f, maxU = 0.0f, maxV = 0.0f;
    int x = 0, y = 0;
    int width = 0, height = 0;
    int axis = 0;
    bool rotated = false;
};

class ToolUVCord {
public:
    // The coordinate list needs one entry per triangle; the results land in
    // the tool's copy of it (getUVCord).
    bool generateUVCord(int n, const std::vector<poly>& triangles, std::vector<UVcord>& coordinates, UVmode mode);

    const std::vector<UVcord>& getUVCord() const { return m_coordinates; }
    const std::vector<std::unique_ptr<Cluster>>& getClusters() const { return m_clusters; }

    static int getAxel(const poly& p);
    static float calcSizeOfPoly(const poly& p);

private:
    void sortFaceInClusters();
    void splitConcaveToConvex() {}
    void mapClusters2Grid();
    void calcClustersUV();

    void calcMinMax(Cluster& c, const poly& p, bool reset) const;
    void growFromEdges(Cluster& c, std::uint16_t face);
    int calcLeafOnEdge(const Cluster& c, const Vec3& a, const Vec3& b) const;
    bool fitByArea(float scale);
    bool placeAll(float scale);
    void blockSize(Cluster& c, float scale) const;
    bool clusterToTexture(Cluster& c);
    bool invClusterToTexture(Cluster& c);
    bool findSpot(int w, int h, int& x, int& y) const;
    void mark(int x, int y, int w, int h);
    std::size_t cell(int x, int y) const { return static_cast<std::size_t>(y * m_n + x); }

    std::vector<std::uint8_t> m_assigned;
    std::vector<std::uint8_t> m_grid;
    unsigned m_faceCount = 0;
    int m_n = 0;
    UVmode m_mode = 0;
    std::vector<poly> m_triangles;
    std::vector<UVcord> m_coordinates;
    std::vector<std::unique_ptr<Cluster>> m_clusters;
    Cluster* m_current = nullptr;
};

} // namespace kelv::sarn::geom
