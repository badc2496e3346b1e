/*
 * Decides whether an answer may go out by checking two sliding windows, one for all addresses
 * together and one for the address asked about. mayAnswer only looks, with the largest size, while
 * allow checks the real size and records it in both windows. Times pass through clampedTime first,
 * so both calls measure alike.
 */
#include "listing/kits/AnswerBudget.h"

#include <cmath>

namespace kelv::matchmaking::kits {

template <std::size_t N>
void AnswerBudget::Window<N>::live(double now, int& count, std::uint32_t& bytes) const
{
    count = 0;
    bytes = 0;
    // An answer exactly one second old no longer counts. Unused slots lie far in the past and drop
    // out the same way.
    for (const Sent& s : sent)
        if (s.at > now - 1.0) {
            ++count;
            bytes += s.bytes;
        }
}

template <std::size_t N>
bool AnswerBudget::Window<N>::fits(double now, std::uint32_t size, std::uint32_t byteLimit) const
{
    int count = 0;
    std::uint32_t bytes = 0;
    live(now, count, bytes);
    // The size is compared first because the unsigned subtraction would wrap for a size above the
    // limit. With 32768 allowed and 5600 asked, up to 27168 bytes may already count.
    return count < static_cast<int>(N) && size <= byteLimit && bytes <= byteLimit - size;
}

template <std::size_t N>
void AnswerBudget::Window<N>::add(double now, std::uint32_t size)
{
    Sent* oldest = &sent[0];
    for (Sent& s : sent)
        if (s.at < oldest->at)
            oldest = &s;
    *oldest = {now, size};
    // Keeping the maximum lets empty test one number instead of scanning the window, even if the
    // clock steps back.
    newest = newest > now ? newest : now;
}

template <std::size_t N>
bool AnswerBudget::Window<N>::empty(double now) const
{
    return !(newest > now - 1.0);
}

double AnswerBudget::clampedTime(double nowSeconds)
{
    // Up to 1e15 a double still resolves fractions of a second, so subtracting 1.0 from the time
    // has an effect.
    return std::isfinite(nowSeconds) && nowSeconds > 0 ? std::fmin(nowSeconds, 1e15) : 0.0;
}

const AnswerBudget::Entry* AnswerBudget::find(std::uint32_t ip, double now, const Entry** free) const
{
    // The whole table: a slot freed in the middle of a run of probes must not
    // hide an address's entry behind it (a second entry would double its share).
    const Entry* found = nullptr;
    *free = nullptr;
    for (const Entry& e : m_entries) {
        if (e.window.empty(now)) {
            if (*free == nullptr)
                *free = &e;
        } else if (e.ip == ip) {
            found = &e;
        }
    }
    return found;
}

bool AnswerBudget::mayAnswer(std::uint32_t ip, double nowSeconds) const
{
    const double now = clampedTime(nowSeconds);
    if (!m_total.fits(now, c_largestAnswer, c_bytesTotal))
        return false;
    const Entry* free = nullptr;
    const Entry* e = find(ip, now, &free);
    return e == nullptr || e->window.fits(now, c_largestAnswer, c_bytesPerAddress);
}

bool AnswerBudget::allow(std::uint32_t ip, std::uint32_t bytes, double nowSeconds)
{
    const double now = clampedTime(nowSeconds);
    if (!m_total.fits(now, bytes, c_bytesTotal))
        return false;
    const Entry* free = nullptr;
    const Entry* found = find(ip, now, &free);
    Entry* e = const_cast<Entry*>(found ? found : free);
    if (e == nullptr || !e->window.fits(now, bytes, c_bytesPerAddress))
        return false;
    // A reused slot starts with a blank window under the new address.
    if (found == nullptr)
        *e = Entry{ip, {}};
    // Recorded only after both windows agreed, so a refused answer uses up no share.
    e->window.add(now, bytes);
    m_total.add(now, bytes);
    return true;
}

} // namespace kelv::matchmaking::kits
