#pragma once
// One ban list of the transport: entries by exact text, each permanent, for
// the current round, or timed, with a sweep that removes expired entries a
// few at a time. Times are wall-clock seconds since 1970, handed in by the
// caller. Address entries carry the address they resolved to when added, so
// that checking a connect request never waits on a resolver.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kelv::sarn::io {

struct BanInfo {
    enum Kind : std::uint32_t { Timed = 0, Permanent = 1, Round = 2 };
    std::uint32_t expiry = 0; // 0: none
    std::uint32_t kind = Permanent;
    bool resolved = false;    // address entries: ip holds the resolved address
    unsigned char ip[4] = {0, 0, 0, 0};
};

class BanList {
public:
    static constexpr int c_sweepBatch = 10;

    // Empty or "perm", "round", a count of seconds from now, or ":" and an
    // absolute expiry; any text with '-' is refused. Case is ignored.
    static bool parseBanTime(const std::string& text, std::int64_t now, BanInfo& info);
    static bool isNumeric(const std::string& text);

    // Inserts or overwrites the entry; false for an invalid time.
    bool add(const std::string& text, const std::string& time, std::int64_t now, const BanInfo& base = BanInfo());
    bool remove(const std::string& text);
    void clear();
    bool contains(const std::string& text) const { return m_entries.count(text) != 0; }
    // Whether an entry resolved to these four address bytes.
    bool bansAddress(const unsigned char ip[4]) const;
    // Looks at up to 10 entries from the sweep position and removes timed
    // entries whose expiry has come.
    void sweep(std::int64_t now);
    // Lines in the display or the saved form; prefix is "IP: " or "Key: " for
    // display and "" or "key:" for saving.
    void list(std::vector<std::string>& lines, bool forDisplay, const char* displayPrefix, const char* savePrefix,
              std::int64_t now) const;
    std::size_t size() const { return m_entries.size(); }

private:
    std::map<std::string, BanInfo> m_entries;
    std::map<std::string, BanInfo>::iterator m_sweep = m_entries.end();
};

} // namespace kelv::sarn::io
