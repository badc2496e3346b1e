#pragma once
// The base of every level-of-detail selector: the path from the
// level-of-detail object to the object that is measured, parsed once when
// the selector is made, and the pool all selectors come from.
#include <cstddef>
#include <string>
#include <vector>

#include "base/MemoryPool.h"
#include "effects/ILodSelectorTemplate.h"
#include "world/IObject.h"

namespace kelv::sarn::world {

class IPathLodSelector : public ILodSelector {
protected:
    ~IPathLodSelector() override = default;
};

class PathLodSelector : public IPathLodSelector {
public:
    enum PathType : int { PathParent = 0, PathChild = 1, PathSibling = 2, PathNamedChild = 3 };

    // 100 bytes would leave every other selector on a 4-byte boundary.
    static constexpr int c_elementSize = 104;
    static constexpr int c_blockBytes = 102400;

    // Made once by the level-of-detail module; selectors outlive its close.
    static void initMemory();
    static bool hasMemory() { return mMemoryPool != nullptr; }
    static void* operator new(std::size_t size);
    static void operator delete(void* p);

    u32 addRef() override { return static_cast<u32>(++m_refCount); }
    u32 release() override;
    IBase* queryInterface(u32 iid) override;
    u32 getLodLevel(const ILodObject* lod) const override;
    // The kinds without a compare value ignore it and answer 0.
    void setLodSelectorCompareValue(float) override {}
    float getLodSelectorCompareValue() const override { return 0.0f; }

    virtual u32 getLodLevelRelative(const ICompositeObject* object) const = 0;
    void init(IPathLodSelectorTemplate* t);

    const std::vector<PathType>& getPathSteps() const { return m_steps; }
    const std::vector<std::string>& getPathNames() const { return m_names; }

protected:
    PathLodSelector() = default;
    virtual ~PathLodSelector() = default;

    // The squared distance from the camera to the object, scaled by the
    // distance factor and, with a render view, by its field of view squared.
    static float scaledSquaredDistance(const ICompositeObject* object, float radius);

private:
    static inline IMemoryPool* mMemoryPool = nullptr;

    std::vector<PathType> m_steps;
    std::vector<std::string> m_names;
    int m_refCount = 1;
};

// The number of thresholds below the value: the level it falls in.
u32 levelBelow(const std::vector<float>& thresholds, float value);

} // namespace kelv::sarn::world
