#pragma once
// A control point as the spawn rules see it: the team that holds it and the
// spawn group its template names.
#include "base/IBase.h"

namespace kelv::vh::gameobjects {

constexpr sarn::u32 IID_IControlPoint = 50394;

class IControlPoint : public sarn::IBase {
public:
    // 0 none, 1 or 2.
    virtual int getTeam() const = 0;
    // The template's first spawn group id; the second one is not asked for.
    virtual int getSpawnGroupId() const = 0;

protected:
    ~IControlPoint() override = default;
};

} // namespace kelv::vh::gameobjects
