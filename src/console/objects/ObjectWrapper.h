#pragma once
// Presents a registered command descriptor as a console object.
#include "base/ConsoleObject.h"
#include "console/objects/Object.h"

namespace kelv::sarn::console {

class ObjectWrapper : public Object {
public:
    // Takes ownership of the descriptor.
    explicit ObjectWrapper(ConsoleObject* descriptor);
    ~ObjectWrapper() override;
    ObjectWrapper(const ObjectWrapper&) = delete;
    ObjectWrapper& operator=(const ObjectWrapper&) = delete;

    // The descriptor finds its own object: the active object is not used.
    std::int32_t executeBinary(const char* block, int count, std::string& result, void* activeObject) override;
    std::int32_t compile(const std::string* args, int count, char* block) override;
    int getMaxNumArgs() const override;
    int getMinNumArgs() const override;
    std::uint32_t getFlags() const override;
    const char* getArgTypeName(int index) const override;

    ConsoleObject* getDescriptor() const { return m_descriptor; }

private:
    ConsoleObject* m_descriptor;
};

} // namespace kelv::sarn::console
