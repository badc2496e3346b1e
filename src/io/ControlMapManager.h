#pragma once
// The standard control map manager.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/Component.h"
#include "io/IControlMapManager.h"

namespace kelv::sarn::io {

class ControlMapManager : public SimpleComponent<IControlMapManager, IID_IControlMapManager> {
public:
    ControlMapManager() = default;

    void update(float seconds) override;
    IControlMap* create(const std::string& name) override;
    IControlMap* getControlMap(const std::string& name) override;
    IControlMap* getControlMap(std::int32_t id) override;
    bool deleteControlMap(const std::string& name) override;
    bool deleteControlMap(std::int32_t id) override;
    bool deleteControlMap(const IControlMap* map) override;
    void setActive(const IControlMap* map) override { m_active = const_cast<IControlMap*>(map); }
    IControlMap* getActive() override { return m_active; }

protected:
    // The manager holds each map's first reference until it goes itself,
    // also after the map is deleted from its tables.
    ~ControlMapManager() override;

private:
    std::map<std::int32_t, IControlMap*> m_mapsById;
    std::int32_t m_nextId = 0;
    std::map<std::string, IControlMap*> m_mapsByName; // exact names
    IControlMap* m_active = nullptr;
    std::vector<IControlMap*> m_created; // the references the manager owns
};

} // namespace kelv::sarn::io
