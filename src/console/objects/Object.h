#pragma once
// A command of the typed console model: a named function of a named object
// that takes its arguments in a compiled byte form.
#include <cstdint>
#include <string>

namespace kelv::sarn::console {

class Object {
public:
    enum Flags : std::uint32_t {
        FlagMethodObject = 0x01,      // acts on the active object of its object name
        FlagProperty = 0x02,          // reads or writes a property
        FlagObjectProperty = 0x04,    // supplies the active object of getReturnObjectName()
        FlagReadable = 0x08,
        FlagWritable = 0x10,
        FlagNoReturnValue = 0x20,
        FlagWrappedDescriptor = 0x40  // adapts a registered descriptor
    };

    // Size of the block that execute compiles into.
    static constexpr int c_blockSize = 256;

    // The names are borrowed: they outlive the object. A null object name is
    // a command without an object.
    Object(const char* functionName, const char* objectName) : m_functionName(functionName), m_objectName(objectName) {}
    virtual ~Object() = default;

    // Runs the command on count compiled arguments; answers the bytes consumed.
    virtual std::int32_t executeBinary(const char* block, int count, std::string& result, void* activeObject);
    // Writes the compiled block of count arguments; answers its length.
    virtual std::int32_t compile(const std::string* args, int count, char* block);
    // Checks the count, compiles and runs; refusals come back as the result.
    virtual std::string execute(const std::string* args, int count, void* activeObject);
    virtual int getMaxNumArgs() const = 0;
    virtual int getMinNumArgs() const = 0;
    virtual std::uint32_t getFlags() const = 0;
    // 0 names the return type, i >= 1 the type of argument i - 1.
    virtual const char* getArgTypeName(int index) const = 0;
    virtual void* applyConverter(void* object) { return object; }
    virtual void* getReturnObjectPtr(void*) { return nullptr; }
    virtual const char* getReturnObjectName() const { return nullptr; }

    const char* getFunctionName() const { return m_functionName; }
    const char* getObjectName() const { return m_objectName; }
    std::uint32_t getId() const { return m_id; }
    void setId(std::uint32_t id) { m_id = id; }

protected:
    const char* m_functionName;
    const char* m_objectName;
    std::uint32_t m_id = 0; // batch index << 16 | position in the batch
};

// Byte length of the standard compiled form: each text and one zero byte.
int compiledLength(const std::string* args, int count);

} // namespace kelv::sarn::console
