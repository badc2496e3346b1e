#include "net/NetworkableDescriptor.h"

#include <utility>

namespace kelv::sarn::io {

void NetworkableDescriptor::addProperty(UniqueNetProperty property)
{
    if (!property.empty())
        m_properties.push_back(std::move(property));
}

} // namespace kelv::sarn::io
