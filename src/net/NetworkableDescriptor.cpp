#include "net/NetworkableDescriptor.h"

#include <utility>

namespace kelv::sarn::io {

void NetworkableDescriptor::addProperty(UniqueNetProperty property)
{
    if (!property.empty())
        m_properties.push_back(std::move(property));
}

INetworkable* NetworkableDescriptor::getFirstNetworkable() const
{
    return m_properties.empty() ? nullptr : m_properties.front().front();
}

} // namespace kelv::sarn::io
