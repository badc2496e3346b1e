#pragma once
// File systems that can tell a listener when a folder changes.
#include <string>

#include "base/IBase.h"
#include "io/IoIds.h"

namespace kelv::sarn::io {

using kelv::sarn::IBase;
using kelv::sarn::u32;

class IDirectoryChangeListener : public IBase {
public:
    virtual void onDirectoryChange(const std::string& directory, bool recursive, u32 value) = 0;
};

class IDirectoryChangeNotifier : public IBase {
public:
    virtual bool addListener(IDirectoryChangeListener* listener, const std::string& directory, bool recursive,
                             u32 value) = 0;
    virtual void removeListener(IDirectoryChangeListener* listener) = 0;
};

} // namespace kelv::sarn::io
