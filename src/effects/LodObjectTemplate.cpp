/*
 * Makes level-of-detail objects out of a bundle template and writes that template back as script.
 * The inherited bundle code holds the levels, while this class adds the selector's name and the
 * order of construction. An object is made empty, given its levels and then initialised from the
 * template.
 */
#include "effects/LodObjectTemplate.h"

#include "effects/LodObject.h"
#include "io/IStream.h"

namespace kelv::sarn::world {

IBase* LodObjectTemplate::queryInterface(u32 iid)
{
    if (iid == IID_ILodObjectTemplate)
        return static_cast<ILodObjectTemplate*>(this);
    return BundleTemplate::queryInterface(iid);
}

const IObjectTemplate* LodObjectTemplate::queryImplementation(u32 classId) const
{
    return classId == CID_LodObjectTemplate ? this : BundleTemplate::queryImplementation(classId);
}

int LodObjectTemplate::getChildTemplateInputId(u32 index) const
{
    // A missing entry gives -1, so callers can pass an index without testing the count first.
    const TemplateInfo* info = entry(static_cast<int>(index));
    return info ? info->inputId : -1;
}

IObject* LodObjectTemplate::constructObject()
{
    auto* lod = new LodObject(this);
    // The qualified call is needed: this class overrides addBundleChilds with an empty body, so a
    // virtual call would add no levels.
    BundleTemplate::addBundleChilds(lod);
    lod->initLodObject(this);
    return lod;
}

bool LodObjectTemplate::makeScript(io::IStream* stream)
{
    if (!BundleTemplate::makeScript(stream))
        return false;
    const std::string line = "ObjectTemplate.lodSelector " + m_selector + "\n";
    // A short write counts as failure, just as a failed bundle part does.
    return stream->write(line.data(), static_cast<u32>(line.size())) == line.size();
}

} // namespace kelv::sarn::world
