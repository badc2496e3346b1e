/*
 * Makes items from their template and answers for the item template's interface and class ids,
 * passing other ids to the bundle template.
 */
#include "gameobjects/ItemTemplate.h"

#include "gameobjects/Item.h"

namespace kelv::vh::gameobjects {

sarn::IBase* ItemTemplate::queryInterface(sarn::u32 iid)
{
    if (iid == IID_IItemTemplate)
        return static_cast<IItemTemplate*>(this);
    return BundleTemplate::queryInterface(iid);
}

const sarn::world::IObjectTemplate* ItemTemplate::queryImplementation(sarn::u32 classId) const
{
    return classId == CID_ItemTemplate ? this : BundleTemplate::queryImplementation(classId);
}

sarn::world::IObject* ItemTemplate::constructObject()
{
    // The item keeps a plain pointer to this template and reads it later.
    return new Item(this);
}

} // namespace kelv::vh::gameobjects
