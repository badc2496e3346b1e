#pragma once
// Replicates an objective: its position and how far it is completed. A
// receiving peer applies every update that carries a bit at once.
#include "base/math/Vector.h"
#include "replication/FieldNetworkable.h"

namespace kelv::vh::gameobjects {
class IObjective;
}

namespace kelv::sarn::world {

struct ObjectiveUpdate {
    float time = 0.0f;
    float completion = 0.0f;
    Vec3 position{0.0f, 0.0f, 0.0f};
};

class ObjectiveNetworkable : public FieldNetworkable<ObjectiveNetworkable, ObjectiveUpdate> {
public:
    enum Bits : std::uint32_t { BPosition = 0x1, BCompletion = 0x2 };
    static constexpr unsigned c_maskBits = 2;
    static constexpr unsigned c_minimumBits = 7;
    static constexpr unsigned c_completionBits = 5;
    static FieldTable<ObjectiveNetworkable> fields();

    bool init(void* owner) override;
    void updateStateMask(unsigned int* mask) override;

protected:
    ~ObjectiveNetworkable() override = default;

private:
    friend FieldNetworkable;
    bool restartOf(bool reset) { return takeFirstUpdate(reset); }
    void apply(const ObjectiveUpdate& e, unsigned mask, bool restart);
    vh::gameobjects::IObjective* objective() const;
};

} // namespace kelv::sarn::world
