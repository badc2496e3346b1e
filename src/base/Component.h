#pragma once
// Reference counting and queryInterface for a class that implements
// interfaces, so that classes only list what they answer:
//
//   class Pool : public Component<Bases<IMemoryPool>, Answers<Itf<IMemoryPool, IID_IMemoryPool>>> {...};
//
// IID_IBase is always answered (through the first base). The count starts at
// 1: that is the construction reference, owned by whoever made the object.
#include <atomic>

#include "base/IBase.h"

namespace kelv::sarn {

template <class I, u32 Id>
struct Itf {
    using Type = I;
    static constexpr u32 id = Id;
};

template <class... I>
struct Bases {};
template <class... Entries>
struct Answers {};

template <class B, class A>
class Component;

template <class First, class... Rest, class... Entries>
class Component<Bases<First, Rest...>, Answers<Entries...>> : public First, public Rest... {
public:
    u32 addRef() override { return m_refCount.fetch_add(1, std::memory_order_relaxed) + 1; }

    u32 release() override
    {
        const u32 count = m_refCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
        if (count == 0)
            delete this;
        return count;
    }

    IBase* queryInterface(u32 iid) override
    {
        if (iid == IID_IBase)
            return asBase();
        IBase* found = nullptr;
        static_cast<void>(
            ((iid == Entries::id ? (found = static_cast<IBase*>(static_cast<typename Entries::Type*>(this)), true) : false) ||
             ...));
        return found;
    }

    // The object as IBase (a class of several interfaces has more than one).
    IBase* asBase() { return static_cast<IBase*>(static_cast<First*>(this)); }

    u32 getRefCount() const { return m_refCount.load(std::memory_order_relaxed); }

protected:
    Component() = default;
    Component(const Component&) : m_refCount(1) {}
    Component& operator=(const Component&) { return *this; }
    ~Component() override = default;

private:
    std::atomic<u32> m_refCount{1};
};

// The usual case: one interface with its id.
template <class I, u32 Id>
using SimpleComponent = Component<Bases<I>, Answers<Itf<I, Id>>>;

} // namespace kelv::sarn
