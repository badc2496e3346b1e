#pragma once
// A bundle whose children are alternative versions of one thing, most
// detailed first. It keeps them all attached but answers as its child only
// the one its selector picks at that moment.
#include <list>
#include <string>

#include "effects/EffectIds.h"
#include "world/Bundle.h"
#include "world/ILodObject.h"
#include "world/ILodSelector.h"

namespace kelv::sarn::world {

class LodObjectTemplate;

class LodObject : public ILodObject, public Bundle {
public:
    explicit LodObject(LodObjectTemplate* t);
    ~LodObject() override;

    u32 addRef() override { return Bundle::addRef(); }
    u32 release() override { return Bundle::release(); }
    IBase* queryInterface(u32 iid) override;
    u32 getClassID() const override { return CID_LodObject; }

    ILodSelector* getLodSelector() override { return m_selector; }
    const std::list<IObject*>& getLodChilds() override { return m_levels; }
    // The selected level; the most detailed without a selector or past the
    // levels, null without any.
    ICompositeObject* getChild() override;
    void addChild(ICompositeObject* child) override;
    void removeChild(ICompositeObject* child) override;
    void immediateDestroy() override;
    void resetCachedRootParents() override;
    void setInputId(signed char id) override;
    void updateFlagsRecursive(u32 set, u32 clear) override;

    void initLodObject(const LodObjectTemplate* t);
    // False, keeping the current selector, when no template has the name.
    bool setLodSelector(const std::string& name);

    // Process-wide: the full-detail walks set forceHighestLod (in ILodObject);
    // the distance selectors scale squared distances by this factor.
    static inline float m_distanceLodFactor = 1.0f;

private:
    const LodObjectTemplate* m_lodTemplate;
    std::list<IObject*> m_levels; // not counted: they are the object's parts
    ILodSelector* m_selector = nullptr;
};

static_assert(sizeof(LodObject) <= c_objectBlockSize);

} // namespace kelv::sarn::world
