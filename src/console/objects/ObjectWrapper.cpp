/*
 * Lets a registry descriptor run through the compiled form of a console object. compile packs the
 * arguments as zero-terminated texts and executeBinary unpacks them into strings for the
 * descriptor, so the two must agree on the layout. Without a descriptor the argument limits are 0
 * and the names are empty.
 */
#include "console/objects/ObjectWrapper.h"

#include <cstring>

namespace kelv::sarn::console {

ObjectWrapper::ObjectWrapper(ConsoleObject* descriptor)
    : Object(descriptor ? descriptor->getFunctionName().c_str() : "",
             descriptor ? descriptor->getObjectName().c_str() : ""),
      m_descriptor(descriptor)
{
}

ObjectWrapper::~ObjectWrapper()
{
    delete m_descriptor;
}

std::int32_t ObjectWrapper::compile(const std::string* args, int count, char* block)
{
    std::int32_t offset = 0;
    for (int i = 0; i < count; ++i) {
        // Nothing is checked here: execute has measured the block beforehand. "ab" and "c" become
        // a, b, 0, c, 0, and the answer is 5.
        std::memcpy(block + offset, args[i].data(), args[i].size());
        offset += static_cast<std::int32_t>(args[i].size());
        block[offset++] = '\0';
    }
    return offset;
}

std::int32_t ObjectWrapper::executeBinary(const char* block, int count, std::string& result, void*)
{
    // A registry descriptor takes at most 10 arguments.
    if (count > c_maxConsoleArgs) {
        result = "ERROR, To many args";
        return 0;
    }
    std::string texts[c_maxConsoleArgs];
    std::int32_t offset = 0;
    for (int i = 0; i < count; ++i) {
        // Reads up to the next zero byte; the step below then passes over that byte to the next
        // text.
        texts[i] = block + offset;
        offset += static_cast<std::int32_t>(texts[i].size()) + 1;
    }
    if (m_descriptor)
        result = m_descriptor->execute(texts, count < 0 ? 0 : count);
    return offset;
}

int ObjectWrapper::getMaxNumArgs() const
{
    return m_descriptor ? m_descriptor->getMaxNoArgs() : 0;
}

int ObjectWrapper::getMinNumArgs() const
{
    return m_descriptor ? m_descriptor->getMinNoArgs() : 0;
}

std::uint32_t ObjectWrapper::getFlags() const
{
    if (m_descriptor == nullptr)
        return FlagWrappedDescriptor;
    // Starts from the return value flag; a type outside the three property kinds adds nothing
    // more.
    std::uint32_t flags = m_descriptor->hasReturnValue() ? FlagWrappedDescriptor : FlagWrappedDescriptor | FlagNoReturnValue;
    switch (m_descriptor->getType()) {
    case c_COTProperty:
        flags |= FlagProperty | FlagReadable | FlagWritable;
        break;
    case c_COTReadOnlyProperty:
        flags |= FlagProperty | FlagReadable;
        break;
    case c_COTWriteOnlyProperty:
        flags |= FlagProperty | FlagWritable;
        break;
    default:
        break;
    }
    return flags;
}

const char* ObjectWrapper::getArgTypeName(int index) const
{
    if (m_descriptor == nullptr || index < 0)
        return "";
    if (index == 0)
        return m_descriptor->getReturnType().c_str();
    // Argument types count from 0 here, so index 1 asks for type 0.
    return m_descriptor->getArgType(index - 1).c_str();
}

} // namespace kelv::sarn::console
