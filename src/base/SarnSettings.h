#pragma once
// Engine-wide settings.
#include <string>

namespace kelv::sarn {

struct SarnSettings {
    static std::string m_workingFolder;
};

} // namespace kelv::sarn
