#include "game/Game.h"
#include "game/ISetup.h"
#include "world/IPhysicsNode.h"
#include "world/IObjectManager.h"

namespace kelv::vh {

namespace {

// A dedicated server shows no effects; the program always runs as one.
bool dedicated()
{
    return setupInterface == nullptr || setupInterface->getDedicated();
}

// The new effect object at the place, its up axis along the direction, or
// null. The other two axes are made orthonormal around it; a degenerate
// direction leaves the rows as far as they got.
sarn::world::IObject* placeEffect(const sarn::Pos3& position, const sarn::world::IObjectTemplate* t,
                                  const sarn::Vec3& direction)
{
    if (dedicated() || t == nullptr)
        return nullptr;
    sarn::world::IObject* object = const_cast<sarn::world::IObjectTemplate*>(t)->createObject();
    if (object == nullptr)
        return nullptr;
    object->setAbsolutePosition(position);
    const bool relative = object->m_parent != nullptr;
    sarn::Mat4 m = relative ? object->getRelativeTransformation() : object->getAbsoluteTransformation();
    sarn::Vec3 first = m.getRow(0);
    sarn::Vec3 up = direction;
    sarn::Vec3 third = m.getRow(2);
    sarn::makeOrthonormalBasis(up, third, first);
    m.setRow(0, first);
    m.setRow(1, up);
    m.setRow(2, third);
    if (relative)
        object->setRelativeTransformation(m);
    else
        object->setAbsoluteTransformation(m);
    object->init();
    return object;
}

} // namespace

void Game::updateWorld(float step)
{
    if (sarn::world::IObjectManager* objects = m_services.objectManager) {
        objects->updateTweakingObjects();
        objects->updateObjects(step, sarn::world::UFTDefault, 3);
    }
    if (m_services.physicsNodeManager)
        m_services.physicsNodeManager->update(step, 0, nullptr);
}

sarn::world::IObject* Game::playEffect(sarn::Pos3 position, const sarn::world::IObjectTemplate* t,
                                       sarn::Vec3 direction)
{
    sarn::world::IObject* object = placeEffect(position, t, direction);
    if (object)
        object->handleMessage(sarn::world::TemplateMessage(0), nullptr);
    return object;
}

sarn::world::IObject* Game::playCollisionEffect(sarn::Pos3 position, const sarn::world::IObjectTemplate* t,
                                                sarn::Vec3 direction, float cosine, float speed)
{
    // The sound controls of an effect bundle come with the effect classes.
    (void)cosine, (void)speed;
    return playEffect(position, t, direction);
}

} // namespace kelv::vh
