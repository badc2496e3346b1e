#pragma once
// Keeps the named control maps, numbers them and remembers the active one.
#include <cstdint>
#include <string>

#include "base/IBase.h"
#include "io/IControlMap.h"

namespace kelv::sarn::io {

constexpr u32 IID_IControlMapManager = 895468287u;
constexpr u32 CID_ControlMapManager = 3372513787u;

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
