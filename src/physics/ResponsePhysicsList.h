#pragma once
// The head of an intrusive list of collision responses; each response
// carries its own links and the list owns no reference.
#include "world/IPhysicsNode.h"

namespace kelv::sarn::physics {

struct ResponsePhysicsList {
    IResponsePhysics* m_first = nullptr;
    IResponsePhysics* m_last = nullptr;
};

} // namespace kelv::sarn::physics
