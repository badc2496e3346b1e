#pragma once
// Components that want to hear when a file changes register with the
// file-change watcher.
#include <string>

#include "base/IBase.h"
#include "io/IoIds.h"

namespace kelv::sarn::io {

using kelv::sarn::IBase;
using kelv::sarn::u32;

class IFileChangeListener : public IBase {
public:
    // path: the file's folder, a slash and its registered name.
    virtual void onFileChange(const std::string& path, u32 userValue) = 0;
};

class IFileChangeManager : public IBase {
public:
    virtual bool addListener(IFileChangeListener* listener, const std::string& fileName, u32 userValue) = 0;
    virtual bool removeListener(IFileChangeListener* listener, const std::string& fileName) = 0;
    virtual bool removeListener(IFileChangeListener* listener) = 0;
    virtual void setEnable(bool enable) = 0;
    virtual bool getEnable() = 0;
    virtual void setDelayTime(float seconds) = 0;
    virtual float getDelayTime() = 0;
    virtual void update() = 0;
};

} // namespace kelv::sarn::io
