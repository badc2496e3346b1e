#pragma once
// What every geometry template class answers: its name and the instances it
// makes. The template manager sets the used flag whenever it hands the
// template out by name.
#include <string>

#include "base/IBase.h"
#include "world/WorldIds.h"

namespace kelv::sarn::geom {

class IGeometry;

class IGeometryTemplate : public IPersist {
public:
    virtual void setName(const std::string& name) = 0;
    virtual const std::string& getName() const = 0;
    // A new geometry carrying one reference for the caller, or null when the
    // template cannot make one (its files failed to load).
    virtual IGeometry* createGeometry() = 0;

    bool m_used = false;

protected:
    ~IGeometryTemplate() override = default;
};

} // namespace kelv::sarn::geom
