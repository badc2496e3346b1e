#pragma once
// The one intrusive reference holder. Storing a non-null pointer takes a
// reference, replacing or destroying the holder releases it. Objects come out
// of classManager and of `new` with their construction reference already
// counted: hand those to adopt() instead of storing them.
#include <cstddef>
#include <utility>

#include "base/ClassManager.h"
#include "base/IBase.h"

namespace kelv::sarn {

template <class T>
class SmartPtr {
public:
    SmartPtr() = default;
    SmartPtr(std::nullptr_t) {}
    SmartPtr(T* p) : m_p(p)
    {
        if (m_p)
            m_p->addRef();
    }
    SmartPtr(const SmartPtr& other) : SmartPtr(other.m_p) {}
    SmartPtr(SmartPtr&& other) noexcept : m_p(std::exchange(other.m_p, nullptr)) {}
    template <class U>
    SmartPtr(const SmartPtr<U>& other) : SmartPtr(other.get())
    {
    }
    ~SmartPtr() { reset(); }

    SmartPtr& operator=(const SmartPtr& other)
    {
        assign(other.m_p);
        return *this;
    }
    SmartPtr& operator=(SmartPtr&& other) noexcept
    {
        if (this != &other) {
            T* old = std::exchange(m_p, std::exchange(other.m_p, nullptr));
            if (old)
                old->release();
        }
        return *this;
    }
    SmartPtr& operator=(T* p)
    {
        assign(p);
        return *this;
    }

    // Takes over a reference the caller already owns (no addRef).
    static SmartPtr adopt(T* p)
    {
        SmartPtr s;
        s.m_p = p;
        return s;
    }
    // Hands the reference to the caller, leaving the holder empty.
    T* detach() { return std::exchange(m_p, nullptr); }

    void reset()
    {
        if (T* old = std::exchange(m_p, nullptr))
            old->release();
    }

    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    T& operator*() const { return *m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    operator T*() const { return m_p; }

private:
    void assign(T* p)
    {
        if (p)
            p->addRef(); // first, so that self-assignment is safe
        T* old = std::exchange(m_p, p);
        if (old)
            old->release();
    }

    T* m_p = nullptr;
};

// A holder of one interface with its id; objects of other interfaces are
// converted through queryInterface.
template <class I, u32 IID>
class SmartItf : public SmartPtr<I> {
public:
    using SmartPtr<I>::SmartPtr;
    using SmartPtr<I>::operator=;
    SmartItf() = default;

    static constexpr u32 c_iid = IID;

    static SmartItf adopt(I* p)
    {
        SmartItf s;
        static_cast<SmartPtr<I>&>(s) = SmartPtr<I>::adopt(p);
        return s;
    }

    // Holds the object's interface I (null when it has none).
    void setFrom(IBase* object)
    {
        *this = object ? static_cast<I*>(object->queryInterface(IID)) : nullptr;
    }

    // Releases what is held, then holds a new object of the class; false
    // (holding none) when the class is unknown or lacks the interface.
    bool create(u32 classId)
    {
        this->reset();
        IBase* itf = classManager.createInstance(classId, IID, nullptr);
        static_cast<SmartPtr<I>&>(*this) = SmartPtr<I>::adopt(static_cast<I*>(itf));
        return itf != nullptr;
    }
};

} // namespace kelv::sarn
