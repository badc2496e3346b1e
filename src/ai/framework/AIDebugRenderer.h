#pragma once
// The AI's debug renderer and drawing helpers. The dedicated server draws
// nothing: every drawing call is taken and has no effect, and the lists the
// renderer keeps stay empty. What is left is its enable flag: switching it
// off empties the lists.
#include <list>
#include <string>

#include "ai/core/IAIDebugRenderer.h"
#include "ai/core/MapPos.h"

namespace kelv::sarn::rend {
class IFont;
}

namespace kelv::vh::ai {

class Bot;
class BotMain;

class AIDebugRenderer : public IAIDebugRenderer {
public:
    struct DebugLine {
        sarn::Vec3 from, to;
        unsigned colour = 0;
        float time = 0.0f;
    };
    struct DebugAreaLineStrip {
        std::list<sarn::Pos3> points;
        unsigned colour = 0;
        float height = 0.0f;
        float time = 0.0f;
    };
    struct DebugSphereOutline {
        sarn::Vec3 centre;
        float radius = 0.0f;
        unsigned colour = 0;
        float time = 0.0f;
    };
    struct DebugText {
        sarn::Vec3 position;
        std::string text;
        unsigned colour = 0;
        float time = 0.0f;
    };

    void renderLine(const sarn::Vec3&, const sarn::Vec3&, unsigned, float) override {}
    void renderSphereOutline(const sarn::Vec3&, float, unsigned, float) override {}
    void renderAreaLineStrip(const std::list<sarn::Pos3>&, unsigned, float, float) override {}
    void renderText(const sarn::Vec3&, const std::string&, unsigned, float) override {}
    // Empties the lines, sphere outlines and texts; the area outlines stay.
    bool reset() override;
    void setEnable(bool on) override;
    void update() override {}
    void render(sarn::rend::IFont*, sarn::rend::IFont*) {}
    void draw() {}

    bool isEnabled() const { return m_enabled; }
    std::size_t getElementCount() const
    {
        return m_lines.size() + m_areaLineStrips.size() + m_sphereOutlines.size() + m_texts.size();
    }

private:
    bool m_enabled = true;
    std::list<DebugLine> m_lines;
    std::list<DebugAreaLineStrip> m_areaLineStrips;
    std::list<DebugSphereOutline> m_sphereOutlines;
    std::list<DebugText> m_texts;
};

// Drawing helpers for paths, waypoints, aiming and statistics; none draws
// anything in the server.
struct AIRenderUtil {
    static bool init() { return true; }
    static void exit() {}
    static void renderLineStrip(const std::list<sarn::Pos3>&, unsigned) {}
    static void renderCircle(const sarn::Vec3&, float, const sarn::Vec3&, unsigned) {}
    static void renderAreaLine(const std::list<sarn::Pos3>&, unsigned, float) {}
    static void renderLocalPath(const MapPos*, unsigned short, unsigned) {}
    static void renderStrategicPath(const MapPos*, unsigned short, unsigned) {}
    static void renderWaypointList(BotMain*) {}
    static void renderPathFinding(BotMain*) {}
    static void renderAiming(BotMain*) {}
    static void renderBehaviourStats(sarn::rend::IFont*, BotMain*) {}
    static void renderObstacleInfo(Bot*) {}
    static void initAIMeshRendering() {}
    static void cleanUpAIMeshRendering() {}
    static void renderAIMeshes() {}

    static inline void* data = nullptr;
    static inline void* aiMeshData = nullptr;
};

struct AIMeshVertex {
    static inline int vertexFormat = 17;
};

} // namespace kelv::vh::ai
