#pragma once
// The filter of every spatial query and hierarchy walk.
#include "base/IBase.h"

namespace kelv::sarn::world {

class IObject;

class ObjectPredicator {
public:
    virtual ~ObjectPredicator() = default;
    // True accepts the object.
    virtual bool predicate(IObject* object) = 0;
    // The flag mask the predicator stands for; a frustum query whose mask has
    // 0x2 takes its fast path and never calls predicate.
    virtual u32 getFlags() = 0;
    // Whether view culling applies to the object.
    virtual bool performCulling(IObject* object) = 0;
};

// Accepts objects whose flags hold every bit of the mask (0 accepts all).
class ObjectFlagPredicator : public ObjectPredicator {
public:
    explicit ObjectFlagPredicator(u32 mask) : m_mask(mask) {}
    bool predicate(IObject* object) override;
    u32 getFlags() override { return m_mask; }
    bool performCulling(IObject*) override { return true; }

private:
    u32 m_mask;
};

} // namespace kelv::sarn::world
