#pragma once
// Named, script-configured makers of level-of-detail selectors, one kind per
// way of choosing a level. Each kind keeps its thresholds in ascending order.
#include <string>

#include "base/IBase.h"
#include "effects/EffectIds.h"
#include "world/ILodSelector.h"

namespace kelv::sarn::world {

class ILodSelectorTemplate : public IPersist {
public:
    virtual void setName(const std::string& name) = 0;
    virtual std::string getName() const = 0;
    // A new selector with one reference for the caller; null without memory.
    virtual ILodSelector* createLodSelector() = 0;

protected:
    ~ILodSelectorTemplate() override = default;
};

// The way from a level-of-detail object to the object that is measured.
class IPathLodSelectorTemplate : public ILodSelectorTemplate {
public:
    virtual void setPath(const std::string& path) = 0;
    virtual std::string getPath() const = 0;

protected:
    ~IPathLodSelectorTemplate() override = default;
};

class IDistLodSelectorTemplate : public IPathLodSelectorTemplate {
public:
    virtual void addLodDistance(float distance) = 0;
    virtual float getLodDistance(u32 index) const = 0;
    virtual u32 getLodLevelCount() const = 0;

protected:
    ~IDistLodSelectorTemplate() override = default;
};

class ICompareLodSelectorTemplate : public IPathLodSelectorTemplate {
public:
    virtual void addLodComparison(float value) = 0;
    virtual float getLodComparison(u32 index) const = 0;
    virtual u32 getLodLevelCount() const = 0;

protected:
    ~ICompareLodSelectorTemplate() override = default;
};

class IDistCompareLodSelectorTemplate : public IPathLodSelectorTemplate {
public:
    virtual void addLodComparison(float value) = 0;
    // Replaces the single distance limit.
    virtual void addLodDistance(float distance) = 0;
    virtual float getLodComparison(u32 index) const = 0;
    virtual u32 getLodLevelCount() const = 0;

protected:
    ~IDistCompareLodSelectorTemplate() override = default;
};

class IDistCompareLodSelectorTemplate2 : public IPathLodSelectorTemplate {
public:
    // Replaces the single comparison, which is only kept and saved.
    virtual void addLodComparison(float value) = 0;
    virtual void addLodDistance(float distance) = 0;
    virtual float getLodDistance(u32 index) const = 0;
    virtual u32 getLodLevelCount() const = 0;
    virtual void setHasDestroyedLod(bool on) = 0;
    virtual bool getHasDestroyedLod() const = 0;

protected:
    ~IDistCompareLodSelectorTemplate2() override = default;
};

} // namespace kelv::sarn::world
