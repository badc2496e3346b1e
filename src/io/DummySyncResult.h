#pragma once
// The result of an asynchronous operation that completed inside its begin call.
#include "base/Component.h"
#include "io/IStream.h"

namespace kelv::sarn::io {

template <class T>
class DummySyncResult : public kelv::sarn::SimpleComponent<IAsyncResult, IID_IAsyncResult> {
public:
    explicit DummySyncResult(T value) : m_value(value) {}

    bool isCompleted() override { return true; }
    bool wait(i32 milliseconds) override
    {
        (void)milliseconds;
        return true;
    }
    T getValue() const { return m_value; }

private:
    T m_value;
};

} // namespace kelv::sarn::io
