#include "listing/kits/AnswerBudget.h"

#include <cmath>

namespace kelv::matchmaking::kits {

bool AnswerBudget::allow(std::uint32_t ip, std::uint32_t bytes, double nowSeconds)
{
    const double clamped = std::isfinite(nowSeconds) && nowSeconds > 0 ? std::fmin(nowSeconds, 1e15) : 0.0;
    const std::uint64_t second = static_cast<std::uint64_t>(clamped) + 1;
    if (second != m_second) {
        m_second = second;
        m_total = 0;
        m_totalBytes = 0;
    }
    if (m_total >= c_total || bytes > c_bytesTotal - m_totalBytes || bytes > c_bytesPerAddress)
        return false;
    std::uint32_t i = (ip * 2654435761u) >> 24;
    for (;; i = (i + 1) % c_slots) {
        Entry& e = m_entries[i];
        if (e.second != second) {
            e = Entry{ip, second, 1, bytes};
            break;
        }
        if (e.ip == ip) {
            if (e.count >= c_perAddress || bytes > c_bytesPerAddress - e.bytes)
                return false;
            ++e.count;
            e.bytes += bytes;
            break;
        }
    }
    ++m_total;
    m_totalBytes += bytes;
    return true;
}

} // namespace kelv::matchmaking::kits
