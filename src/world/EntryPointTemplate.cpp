#include "world/EntryPointTemplate.h"

#include <sstream>

#include "world/EntryPoint.h"

namespace kelv::sarn::world {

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
    std::ostringstream out;
    out << "ObjectTemplate.setEntryRadius " << m_entryRadius << '\n';
    return writeAll(stream, out.str());
}

} // namespace kelv::sarn::world
