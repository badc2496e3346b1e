#pragma once
// A flag value of a 32-bit flag word: bits to set and bits to clear. Each
// flag family (the template argument) records which bit numbers its flags
// took, so two flags never share a bit by accident.
#include "base/Debug.h"
#include "base/IBase.h"

namespace kelv::sarn::world {

template <class Family>
class Flag32Bits {
public:
    constexpr Flag32Bits() = default;
    constexpr Flag32Bits(u32 setMask, u32 clearMask) : m_set(setMask), m_clear(clearMask) {}

    // The flag of one bit. A bit outside the word or one already taken is a
    // programming error: reported, and the answer sets nothing.
    static Flag32Bits fromBit(unsigned bit)
    {
        if (bit >= 32) {
            Debug(c_DTError) << "Flag bit " << bit << " lies outside the flag word";
            return {};
        }
        const u32 mask = u32{1} << bit;
        if ((s_usedFlags & mask) != 0) {
            Debug(c_DTError) << "Flag bit " << bit << " is already used";
            return {};
        }
        s_usedFlags |= mask;
        return {mask, 0};
    }
    static u32 usedFlags() { return s_usedFlags; }

    u32 getSetMask() const { return m_set; }
    u32 getClearMask() const { return m_clear; }
    u32 applyTo(u32 word) const { return (word | m_set) & ~m_clear; }
    bool testOn(u32 word) const { return (word & m_set) == m_set && (word & m_clear) == 0; }

private:
    u32 m_set = 0;
    u32 m_clear = 0;
    static inline u32 s_usedFlags = 0;
};

} // namespace kelv::sarn::world
