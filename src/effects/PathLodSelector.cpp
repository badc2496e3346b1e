/*
 * Parses a slash-separated path into steps once, then walks those steps from a level-of-detail
 * object to the object to be measured. init fills two lists, the step kinds and the names that
 * named steps need, and getLodLevel reads both in the same order. The object it reaches goes to
 * getLodLevelRelative, which derived selectors supply; scaledSquaredDistance and levelBelow are
 * helpers for turning distance into a level. initMemory has to run before the first selector is
 * made, because operator new has no source but the pool.
 */
#include "effects/PathLodSelector.h"

#include <algorithm>
#include <new>

#include "base/StringUtil.h"
#include "effects/LodObject.h"
#include "world/ILodObject.h"
#include "world/IObjectManager.h"
#include "world/IObjectTemplate.h"
#include "world/IRenderView.h"

namespace kelv::sarn::world {

void PathLodSelector::initMemory()
{
    if (mMemoryPool == nullptr)
        mMemoryPool = createMemoryPool(c_elementSize, c_blockBytes, false, 0);
}

void* PathLodSelector::operator new(std::size_t size)
{
    void* p = mMemoryPool ? mMemoryPool->alloc(static_cast<unsigned>(size)) : nullptr;
    if (p == nullptr)
        throw std::bad_alloc();
    return p;
}

void PathLodSelector::operator delete(void* p)
{
    if (p && mMemoryPool)
        mMemoryPool->free(p);
}

u32 PathLodSelector::release()
{
    // The count starts at 1 for the creator. It is copied to a local because the member is gone
    // after delete this.
    const int count = --m_refCount;
    if (count == 0)
        delete this;
    return static_cast<u32>(count);
}

IBase* PathLodSelector::queryInterface(u32 iid)
{
    // No reference is added here, so the caller owes no release for the returned pointer.
    if (iid == IID_IBase || iid == IID_ILodSelector || iid == IID_IPathLodSelector)
        return static_cast<ILodSelector*>(this);
    return nullptr;
}

void PathLodSelector::init(IPathLodSelectorTemplate* t)
{
    m_steps.clear();
    m_names.clear();
    std::string rest = t->getPath();
    while (!rest.empty()) {
        std::size_t slash = rest.find('/');
        // A word is erased without its following slash, so the next round drops that slash here.
        // "../child/Gun" gives PathParent, PathChild and PathNamedChild, with "Gun" as the only
        // name.
        if (slash == 0) {
            rest.erase(0, 1);
            slash = rest.find('/');
        }
        const std::string word = rest.substr(0, slash);
        if (word == "..") {
            m_steps.push_back(PathParent);
        } else if (word == "sibling") {
            m_steps.push_back(PathSibling);
        } else if (word == "child") {
            m_steps.push_back(PathChild);
        } else {
            m_steps.push_back(PathNamedChild);
            m_names.push_back(word);
        }
        rest.erase(0, word.size());
    }
}

u32 PathLodSelector::getLodLevel(const ILodObject* lod) const
{
    auto* object = lod ? static_cast<ICompositeObject*>(const_cast<ILodObject*>(lod)->queryInterface(IID_IObject))
                       : nullptr;
    // Advances only at named steps, which keeps m_names paired with the PathNamedChild entries.
    std::size_t name = 0;
    for (PathType step : m_steps) {
        // A step that finds nothing ends the walk at the most detailed level.
        if (object == nullptr)
            return 0;
        switch (step) {
        case PathParent:
            object = object->m_parent;
            break;
        case PathChild:
            object = object->getChild();
            break;
        case PathSibling:
            object = object->m_nextSibling;
            break;
        case PathNamedChild: {
            const std::string& wanted = m_names[name++];
            ICompositeObject* c = object->getChild();
            // Children without a template are passed over. Running off the end leaves null, which
            // yields level 0.
            while (c && !(c->m_template && compareIgnoreCase(c->m_template->getName(), wanted) == 0))
                c = c->m_nextSibling;
            object = c;
            break;
        }
        }
    }
    return object ? getLodLevelRelative(object) : 0;
}

float PathLodSelector::scaledSquaredDistance(const ICompositeObject* object, float radius)
{
    IObject* camera = objectManager ? objectManager->getCamera() : nullptr;
    const Vec3 c = camera ? camera->getAbsoluteTransformation().getTranslation() : Vec3(0.0f, 0.0f, 0.0f);
    const Vec3 d = c - object->getAbsoluteTransformation().getTranslation();
    // Inside the radius this goes negative: distance 10 and radius 2 give 96, distance 1 gives -3,
    // before scaling.
    float v = (dot(d, d) - radius * radius) * LodObject::m_distanceLodFactor;
    if (rend::renderView) {
        const float f = rend::renderView->getFieldOfView();
        v *= f * f;
    }
    return v;
}

u32 levelBelow(const std::vector<float>& thresholds, float value)
{
    // The binary search needs ascending thresholds. With 10, 20, 30, a value of 20 gives 1, 25
    // gives 2 and 31 gives 3, one past the last index.
    return static_cast<u32>(std::lower_bound(thresholds.begin(), thresholds.end(), value) - thresholds.begin());
}

} // namespace kelv::sarn::world
