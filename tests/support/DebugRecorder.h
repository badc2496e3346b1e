#pragma once
// Installs a hook for every diagnostic type that records the messages, so
// tests can check what was reported (and fatal paths stay testable).
#include <string>
#include <vector>

#include "base/Debug.h"

namespace vhtest {

class DebugRecorder {
public:
    DebugRecorder();
    ~DebugRecorder();
    DebugRecorder(const DebugRecorder&) = delete;
    DebugRecorder& operator=(const DebugRecorder&) = delete;

    const std::vector<kelv::sarn::DebugRecord>& records() const;
    // Texts of the records of one type, in order.
    std::vector<std::string> texts(kelv::sarn::DebugType type) const;
    bool contains(kelv::sarn::DebugType type, const std::string& fragment) const;
    void clear();
};

} // namespace vhtest
