/*
 * Runs a command in two steps: compile packs the arguments into a block on the stack, then
 * executeBinary reads them back. The base versions of both do nothing, so a class overriding
 * neither gives an empty result.
 */
#include "console/objects/Object.h"

namespace kelv::sarn::console {

std::int32_t Object::executeBinary(const char*, int, std::string&, void*)
{
    return 0;
}

std::int32_t Object::compile(const std::string*, int, char*)
{
    return 0;
}

int compiledLength(const std::string* args, int count)
{
    int length = 0;
    for (int i = 0; i < count; ++i)
        length += static_cast<int>(args[i].size()) + 1;
    return length;
}

std::string Object::execute(const std::string* args, int count, void* activeObject)
{
    if (count > getMaxNumArgs())
        return "ERROR, To many args";
    if (count < getMinNumArgs())
        return "ERROR, To few args";
    // The block has a fixed size: a longer call is refused, never written past it.
    if (count < 0 || compiledLength(args, count) > c_blockSize)
        return "ERROR, Arguments too long";
    char block[c_blockSize] = {};
    compile(args, count, block);
    std::string result;
    executeBinary(block, count, result, activeObject);
    return result;
}

} // namespace kelv::sarn::console
