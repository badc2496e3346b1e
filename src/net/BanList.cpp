#include "net/BanList.h"

#include <cctype>

#include "base/Debug.h"

namespace kelv::sarn::io {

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
    const bool absolute = lower[0] == ':';
    std::uint64_t value = 0;
    for (std::size_t i = absolute ? 1 : 0; i < lower.size() && std::isdigit(static_cast<unsigned char>(lower[i])); ++i) {
        value = value * 10 + static_cast<std::uint64_t>(lower[i] - '0');
        if (value > 0xFFFFFFFFull)
            value = 0xFFFFFFFFull;
    }
    if (!absolute)
        value += now > 0 ? static_cast<std::uint64_t>(now) : 0;
    info.expiry = value > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<std::uint32_t>(value);
    info.kind = BanInfo::Timed;
    return true;
}

bool BanList::add(const std::string& text, const std::string& time, std::int64_t now, const BanInfo& base)
{
    BanInfo info = base;
    if (!parseBanTime(time, now, info))
        return false;
    m_entries[text] = info;
    m_sweep = m_entries.begin();
    return true;
}

bool BanList::remove(const std::string& text)
{
    if (m_entries.erase(text) == 0)
        return false;
    m_sweep = m_entries.begin();
    return true;
}

void BanList::clear()
{
    m_entries.clear();
    m_sweep = m_entries.begin();
}

bool BanList::bansAddress(const unsigned char ip[4]) const
{
    for (const auto& entry : m_entries) {
        const BanInfo& b = entry.second;
        if (b.resolved && b.ip[0] == ip[0] && b.ip[1] == ip[1] && b.ip[2] == ip[2] && b.ip[3] == ip[3])
            return true;
    }
    return false;
}

void BanList::sweep(std::int64_t now)
{
    if (m_entries.empty())
        return;
    if (m_sweep == m_entries.end())
        m_sweep = m_entries.begin();
    std::size_t look = m_entries.size() < std::size_t(c_sweepBatch) ? m_entries.size() : std::size_t(c_sweepBatch);
    while (look-- > 0 && !m_entries.empty()) {
        if (m_sweep == m_entries.end())
            m_sweep = m_entries.begin();
        const BanInfo& b = m_sweep->second;
        if (b.kind == BanInfo::Timed && b.expiry != 0 && std::int64_t(b.expiry) <= now)
            m_sweep = m_entries.erase(m_sweep);
        else
            ++m_sweep;
    }
}

void BanList::list(std::vector<std::string>& lines, bool forDisplay, const char* displayPrefix, const char* savePrefix,
                   std::int64_t now) const
{
    for (const auto& entry : m_entries) {
        const std::string& text = entry.first;
        const BanInfo& b = entry.second;
        if (forDisplay) {
            std::string line = displayPrefix + text;
            if (b.kind == BanInfo::Permanent)
                line += " Perm";
            else if (b.kind == BanInfo::Round)
                line += " Round";
            else
                line += formatString(" Time Left: %d", static_cast<int>(std::int64_t(b.expiry) - now));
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
