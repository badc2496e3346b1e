#pragma once
// The sound an object drives while it moves. The server makes none; the
// interface is what moving parts need of one.
#include "base/IBase.h"
#include "world/WorldIds.h"

namespace kelv::sarn::world {

class ISoundObject : public IBase {
public:
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual void setParameter(int index, float value) = 0;
    virtual void setAttachToListener(bool attach) = 0;

protected:
    ~ISoundObject() override = default;
};

} // namespace kelv::sarn::world
