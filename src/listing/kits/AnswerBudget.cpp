#include "listing/kits/AnswerBudget.h"

#include <cmath>

namespace kelv::matchmaking::kits {

std::uint64_t AnswerBudget::secondOf(double nowSeconds)
{
    const double clamped = std::isfinite(nowSeconds) && nowSeconds > 0 ? std::fmin(nowSeconds, 1e15) : 0.0;
    return static_cast<std::uint64_t>(clamped) + 1;
}

const AnswerBudget::Entry* AnswerBudget::find(std::uint32_t ip, std::uint64_t second) const
{
    for (std::uint32_t i = (ip * 2654435761u) >> 24;; i = (i + 1) % c_slots) {
        const Entry& e = m_entries[i];
        if (e.second != second)
            return nullptr;
        if (e.ip == ip)
            return &e;
    }
}

bool AnswerBudget::mayAnswer(std::uint32_t ip, double nowSeconds) const
{
    const std::uint64_t second = secondOf(nowSeconds);
    if (second != m_second)
        return true;
    if (m_total >= c_total || c_bytesTotal - m_totalBytes < c_largestAnswer)
        return false;
    const Entry* e = find(ip, second);
    return !e || (e->count < c_perAddress && c_bytesPerAddress - e->bytes >= c_largestAnswer);
}

bool AnswerBudget::allow(std::uint32_t ip, std::uint32_t bytes, double nowSeconds)
{
    const std::uint64_t second = secondOf(nowSeconds);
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
