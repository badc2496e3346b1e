/*
 * Appends properties, mirroring the early writers inline.
 */
#include "net/NetworkableDescriptor.h"

#include <utility>

namespace kelv::sarn::io {

void NetworkableDescriptor::addProperty(UniqueNetProperty property)
{
    if (property.empty())
        return;
    // Done before the push, while size() is still the new index and property is not yet moved
    // from.
    if (m_properties.size() < c_keptWriters)
        m_writers[m_properties.size()] = property.front();
    m_properties.push_back(std::move(property));
}

} // namespace kelv::sarn::io
