/*
 * Keeps bans by text and answers address checks from a second table that counts how many entries
 * resolved to each address. Every change to an entry must therefore update both, which add,
 * remove, clear and sweep do, with forget releasing an entry's share. Sweeping continues from a
 * stored iterator and drops only timed entries; permanent and round ones stay until removed,
 * overwritten or cleared.
 */
#include "net/BanList.h"

#include <cctype>
#include <limits>

#include "base/Debug.h"

namespace kelv::sarn::io {

namespace {

// The cast matters: isalnum is undefined for negative values, which a plain char can hold for
// bytes above 127.
bool isLetterOrDigit(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

bool isHostName(const std::string& text, std::size_t end)
{
    if (end == 0)
        return false;
    for (std::size_t i = 0; i < end; ++i)
        if (!isLetterOrDigit(text[i]) && text[i] != '-' && text[i] != '.')
            return false;
    return true;
}

bool isPort(const std::string& text, std::size_t begin)
{
    const std::size_t length = text.size() - begin;
    if (length == 0 || length > 5)
        return false;
    for (std::size_t i = begin; i < text.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
    return true;
}

// The start of a refused text, fit for a log line.
std::string shown(const std::string& text)
{
    std::string out = text.substr(0, 64);
    for (char& c : out)
        if (!std::isprint(static_cast<unsigned char>(c)))
            c = '?';
    return text.size() > out.size() ? out + "..." : out;
}

// Seconds until the expiry, saturated to what the "%d" of the line shows;
// worked out without ever computing a difference that could overflow.
int timeLeft(std::uint32_t expiry, std::int64_t now)
{
    // 64-bit bounds keep both subtractions below in range. With expiry 100, a now of 40 gives 60
    // and a now of 130 gives -30.
    constexpr std::int64_t highest = std::numeric_limits<int>::max(), lowest = std::numeric_limits<int>::min();
    if (now <= std::int64_t(expiry) - highest)
        return static_cast<int>(highest);
    if (now >= std::int64_t(expiry) - lowest)
        return static_cast<int>(lowest);
    return static_cast<int>(std::int64_t(expiry) - now);
}

} // namespace

// Looks for a '-' and nothing else, so "12ab" passes too; parseBanTime picks out the digits
// itself.
bool BanList::isNumeric(const std::string& text) { return text.find('-') == std::string::npos; }

bool BanList::parseBanTime(const std::string& text, std::int64_t now, BanInfo& info)
{
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower.empty() || lower == "perm") {
        info.expiry = 0;
        info.kind = BanInfo::Permanent;
        return true;
    }
    if (lower == "round") {
        info.expiry = 0;
        info.kind = BanInfo::Round;
        return true;
    }
    if (!isNumeric(lower))
        return false;
    // The first character exists, because an empty text was already taken as permanent.
    const bool absolute = lower[0] == ':';
    std::uint64_t value = 0;
    // Stops at the first character that is not a digit, so "90s" counts as 90. Capping inside the
    // loop keeps the multiplication by ten far from overflowing 64 bits, however many digits
    // follow.
    for (std::size_t i = absolute ? 1 : 0; i < lower.size() && std::isdigit(static_cast<unsigned char>(lower[i])); ++i) {
        value = value * 10 + static_cast<std::uint64_t>(lower[i] - '0');
        if (value > 0xFFFFFFFFull)
            value = 0xFFFFFFFFull;
    }
    // With now at 1000, "60" becomes 1060, while ":1060" means 1060 whatever the time is. The sum
    // is capped once more below, as it can pass 32 bits.
    if (!absolute)
        value += now > 0 ? static_cast<std::uint64_t>(now) : 0;
    info.expiry = value > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<std::uint32_t>(value);
    info.kind = BanInfo::Timed;
    return true;
}

bool BanList::acceptsText(Holds holds, const std::string& text)
{
    bool ok = !text.empty() && text.size() <= c_maxTextLength;
    if (ok && holds == Keys) {
        for (char c : text)
            ok = ok && isLetterOrDigit(c);
    } else if (ok) {
        // Splits at the first colon; a second one lands in the port part and is refused there as a
        // non-digit. A colon with nothing after it is refused as well.
        const std::size_t colon = text.find(':');
        ok = isHostName(text, colon == std::string::npos ? text.size() : colon) &&
             (colon == std::string::npos || isPort(text, colon + 1));
    }
    if (!ok)
        Debug(c_DTWarning) << (holds == Keys ? "Ban key \"" : "Ban address \"") << shown(text)
                           << (holds == Keys ? "\" refused: a key holds only letters and digits"
                                             : "\" refused: not an address or host name");
    return ok;
}

std::uint32_t BanList::addressKey(const unsigned char ip[4])
{
    return std::uint32_t(ip[0]) | std::uint32_t(ip[1]) << 8 | std::uint32_t(ip[2]) << 16 | std::uint32_t(ip[3]) << 24;
}

// Call this before an entry is erased or overwritten, while its old address can still be read. If
// two entries share an address, the first call lowers the count from 2 to 1 and the address stays
// banned; the second erases it.
void BanList::forget(Entries::iterator entry)
{
    if (!entry->second.resolved)
        return;
    auto count = m_resolved.find(addressKey(entry->second.ip));
    if (count != m_resolved.end() && --count->second == 0)
        m_resolved.erase(count);
}

bool BanList::add(const std::string& text, const std::string& time, std::int64_t now, const BanInfo& base)
{
    BanInfo info = base;
    // Both checks run before the list is touched, so a refused call changes nothing. The base
    // supplies the resolved address, while its expiry and kind are replaced by the parsed time.
    if (!acceptsText(m_holds, text) || !parseBanTime(time, now, info))
        return false;
    auto [entry, inserted] = m_entries.try_emplace(text, info);
    if (!inserted) {
        // try_emplace left the old entry in place, so its address is released before the new data
        // covers it.
        forget(entry);
        entry->second = info;
    }
    if (info.resolved)
        ++m_resolved[addressKey(info.ip)];
    m_sweep = m_entries.begin();
    return true;
}

bool BanList::remove(const std::string& text)
{
    auto entry = m_entries.find(text);
    if (entry == m_entries.end())
        return false;
    forget(entry);
    m_entries.erase(entry);
    // The sweep position may have pointed at the erased entry, and using it afterwards would be
    // undefined.
    m_sweep = m_entries.begin();
    return true;
}

void BanList::clear()
{
    m_entries.clear();
    m_resolved.clear();
    m_sweep = m_entries.begin();
}

bool BanList::bansAddress(const unsigned char ip[4]) const { return m_resolved.count(addressKey(ip)) != 0; }

void BanList::sweep(std::int64_t now)
{
    if (m_entries.empty())
        return;
    if (m_sweep == m_entries.end())
        m_sweep = m_entries.begin();
    // Never more than the list holds, so one call does not look at an entry twice. With 25
    // entries, undisturbed calls cover 10, 10, then the last 5 and the first 5 again.
    std::size_t look = m_entries.size() < std::size_t(c_sweepBatch) ? m_entries.size() : std::size_t(c_sweepBatch);
    while (look-- > 0 && !m_entries.empty()) {
        if (m_sweep == m_entries.end())
            m_sweep = m_entries.begin();
        const BanInfo& b = m_sweep->second;
        // An expiry of 0 means none, so such an entry is not swept; one equal to now has already
        // run out.
        if (b.kind == BanInfo::Timed && b.expiry != 0 && std::int64_t(b.expiry) <= now) {
            forget(m_sweep);
            // erase returns the following entry, which keeps the position valid without a further
            // step.
            m_sweep = m_entries.erase(m_sweep);
        } else
            ++m_sweep;
    }
}

void BanList::list(std::vector<std::string>& lines, bool forDisplay, const char* displayPrefix, const char* savePrefix,
                   std::int64_t now) const
{
    for (const auto& entry : m_entries) {
        const std::string& text = entry.first;
        const BanInfo& b = entry.second;
        // Round entries get a line only for display; the saved form leaves them out, as they would
        // mean nothing in a later round.
        if (forDisplay) {
            std::string line = displayPrefix + text;
            if (b.kind == BanInfo::Permanent)
                line += " Perm";
            else if (b.kind == BanInfo::Round)
                line += " Round";
            else
                line += formatString(" Time Left: %d", timeLeft(b.expiry, now));
            lines.push_back(line);
        } else if (b.kind == BanInfo::Permanent) {
            lines.push_back(savePrefix + text + " Perm");
        } else if (b.kind == BanInfo::Timed) {
            // Unsigned, so that the saved time reads back as the same expiry.
            lines.push_back(savePrefix + text + formatString(" :%u", b.expiry));
        }
    }
}

} // namespace kelv::sarn::io
