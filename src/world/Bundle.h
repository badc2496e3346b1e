#pragma once
// A simple object that owns the children its bundle template lists. It hands
// its input id down to them, forwards every template message to them and,
// when its template says so, breaks off its parent and flies away once the
// armour above it reports destruction.
#include "world/templ/SimpleObject.h"

namespace kelv::sarn::world {

class BundleTemplate;

class Bundle : public SimpleObject {
public:
    explicit Bundle(BundleTemplate* t);
    ~Bundle() override = default;

    void setInputId(signed char id) override;
    void handleMessage(TemplateMessage message, IPlayer* player) override;
    // A plain bundle takes no player input.
    void handlePlayerInput(IPlayer*, const io::PlayerInput&, float) override {}

    // The placement the parent's bundle template gives this object's child id.
    Mat4 getBundleTransformation() const;

protected:
    const BundleTemplate* bundleTemplate() const { return m_bundleTemplate; }

private:
    void explodePart();

    const BundleTemplate* m_bundleTemplate;
};

static_assert(sizeof(Bundle) <= c_objectBlockSize);

} // namespace kelv::sarn::world
