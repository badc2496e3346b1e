/*
 * Empties the line, sphere outline and text lists on reset, which setEnable also calls when
 * switching from on to off.
 */
#include "ai/framework/AIDebugRenderer.h"

namespace kelv::vh::ai {

bool AIDebugRenderer::reset()
{
    m_lines.clear();
    m_sphereOutlines.clear();
    m_texts.clear();
    return true;
}

void AIDebugRenderer::setEnable(bool on)
{
    if (m_enabled && !on)
        reset();
    m_enabled = on;
}

} // namespace kelv::vh::ai
