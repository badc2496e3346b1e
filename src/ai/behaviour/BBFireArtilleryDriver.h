#pragma once
// Fire for the driver of a vehicle whose gun is worked from its first seat:
// while someone mans the gun, the driver's urgency is the large-bore
// evaluation made from the gun's record with the vehicle's motion; while
// the gun is empty, the driver only watches, through an unarmed fire
// behaviour whose urgency is 0. Both inner behaviours are its own; the
// plan generator is shared, and the driver alone frees it.
#include <memory>

#include "ai/behaviour/BBFireLargeBore.h"
#include "ai/behaviour/BBFireUnarmed.h"

namespace kelv::vh::ai {

class BBFireArtilleryDriver final : public BehaviourBase, public FireFeedbackSource {
public:
    explicit BBFireArtilleryDriver(const BehaviourArguments& arguments);
    ~BBFireArtilleryDriver() override;

    void calculateUrgency(Bot* bot, bool fullEvaluation, float factor) override;
    // The gun's records are the large-bore behaviour's.
    BBPFeedback* getBBPFeedback(unsigned handle) override { return m_largeBore->getBBPFeedback(handle); }

    BBFireLargeBore& largeBore() { return *m_largeBore; }
    BBFireUnarmed& unarmed() { return *m_unarmed; }

private:
    std::unique_ptr<BBFireUnarmed> m_unarmed;
    std::unique_ptr<BBFireLargeBore> m_largeBore;
};

} // namespace kelv::vh::ai
