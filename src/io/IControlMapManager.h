#pragma once
// Keeps the named control maps, numbers them and remembers the active one.
#include <cstdint>
#include <string>

#include "base/IBase.h"
#include "io/IControlMap.h"
#include "io/IoIds.h"

namespace kelv::sarn::io {

class IControlMapManager : public IBase {
public:
    virtual void update(float seconds) = 0;
    // The existing map of that exact name, or a new one; either becomes active.
    virtual IControlMap* create(const std::string& name) = 0;
    virtual IControlMap* getControlMap(const std::string& name) = 0;
    virtual IControlMap* getControlMap(std::int32_t id) = 0;
    virtual bool deleteControlMap(const std::string& name) = 0;
    virtual bool deleteControlMap(std::int32_t id) = 0;
    virtual bool deleteControlMap(const IControlMap* map) = 0;
    virtual void setActive(const IControlMap* map) = 0;
    virtual IControlMap* getActive() = 0;
};

extern IControlMapManager* controlMapManager;

} // namespace kelv::sarn::io
