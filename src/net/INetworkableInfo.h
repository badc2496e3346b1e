#pragma once
// The replication settings an object template names; the replication core
// reads how an object's networkable is grouped into descriptors.
#include "base/IBase.h"
#include "net/NetIds.h"
#include "net/PredictionMode.h"

namespace kelv::sarn::io {

class INetworkableInfo : public IBase {
public:
    // The object gets a property of its own, never shared with an equal one.
    virtual bool getIsUnique() const = 0;
    // The object gets a descriptor of its own.
    virtual bool getForceNetworkableId() const = 0;
    virtual float getBasePriority() const = 0;
    // How receivers fill the time between updates of the objects.
    virtual PredictionMode getPredictionMode() const = 0;
};

} // namespace kelv::sarn::io
