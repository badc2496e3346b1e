#pragma once
// The script variable store as the "Vars" commands reach it; the start-up
// sets it while it runs.
#include <string>

namespace kelv::vh {

class IVarStore {
public:
    virtual std::string get(const std::string& name) = 0;
    virtual void set(const std::string& name, const std::string& value) = 0;
    virtual std::string list() = 0;

protected:
    ~IVarStore() = default;
};

inline IVarStore* varStore = nullptr;

} // namespace kelv::vh
