/*
 * Creates entry points and writes their template as script text, leaving interfaces, class ids and
 * script lines that are not its own to the simple-object base.
 */
#include "world/EntryPointTemplate.h"

#include <sstream>

#include "world/EntryPoint.h"

namespace kelv::sarn::world {

IBase* EntryPointTemplate::queryInterface(u32 iid)
{
    if (iid == IID_IEntryPointTemplate)
        return static_cast<IEntryPointTemplate*>(this);
    return SimpleObjectTemplate::queryInterface(iid);
}

const IObjectTemplate* EntryPointTemplate::queryImplementation(u32 classId) const
{
    return classId == CID_EntryPointTemplate ? this : SimpleObjectTemplate::queryImplementation(classId);
}

IObject* EntryPointTemplate::createObject()
{
    return new EntryPoint(this);
}

bool EntryPointTemplate::makeScript(io::IStream* stream)
{
    if (!SimpleObjectTemplate::makeScript(stream))
        return false;
    // Reached only once the base lines are written; an untouched radius gives the line
    // ObjectTemplate.setEntryRadius 3.
    std::ostringstream out;
    out << "ObjectTemplate.setEntryRadius " << m_entryRadius << '\n';
    return writeAll(stream, out.str());
}

} // namespace kelv::sarn::world
