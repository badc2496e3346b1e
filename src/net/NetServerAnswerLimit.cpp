/*
 * Counts answers per address in an open-addressed hash table whose entries expire by their second
 * stamp, so a new second needs no clearing.
 */
#include "net/NetServerAnswerLimit.h"

namespace kelv::sarn::io {

bool AnswerLimit::allow(const unsigned char ip[4], std::uint32_t nowMs)
{
    const std::uint32_t second = nowMs / 1000 + 1;
    if (second != m_second) {
        m_second = second;
        m_total = 0; // entries of earlier seconds count as unused
    }
    if (m_total >= c_total)
        return false;
    const std::uint32_t key = std::uint32_t(ip[0]) | std::uint32_t(ip[1]) << 8 | std::uint32_t(ip[2]) << 16 |
                              std::uint32_t(ip[3]) << 24;
    // The top eight bits of the product give a start slot from 0 to 255, which fits c_slots.
    std::uint32_t i = (key * 2654435761u) >> 24;
    for (;; i = (i + 1) % c_slots) {
        Entry& e = m_entries[i];
        if (e.second != second) {
            e = Entry{key, second, 1};
            break;
        }
        if (e.ip == key) {
            if (e.count >= c_perAddress)
                return false;
            ++e.count;
            break;
        }
    }
    ++m_total;
    return true;
}

} // namespace kelv::sarn::io
