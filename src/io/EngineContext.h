#pragma once
// The services that objects made through the class registry depend on. Their
// create functions read the current context: the process-wide one, unless a
// test has put its own in place. A null member stands for the service's
// process-wide instance.
namespace kelv::network {
class ISocketManager;
}

namespace kelv::sarn::io {

class IClock;
class IFileManager;

struct EngineContext {
    IClock* clock = nullptr;                                // null: the system clock
    kelv::network::ISocketManager* socketManager = nullptr; // null: the global socketManager, once set
    IFileManager* fileManager = nullptr;                    // null: the global fileManager

    IClock& getClock() const;
};

// The context in force now.
const EngineContext& engineContext();

// Puts a context in force for its lifetime; scopes nest.
class ScopedEngineContext {
public:
    explicit ScopedEngineContext(const EngineContext& context);
    ~ScopedEngineContext();
    ScopedEngineContext(const ScopedEngineContext&) = delete;
    ScopedEngineContext& operator=(const ScopedEngineContext&) = delete;

private:
    EngineContext m_context;
    const EngineContext* m_previous;
};

} // namespace kelv::sarn::io
