#pragma once
// A fake that counts the instances of it alive, so tests see every reference
// given back.

namespace vhtest {

template <class Base>
class Counted : public Base {
public:
    explicit Counted(int* live) : m_live(live)
    {
        if (m_live)
            ++*m_live;
    }
    ~Counted() override
    {
        if (m_live)
            --*m_live;
    }

private:
    int* m_live;
};

} // namespace vhtest
