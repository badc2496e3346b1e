#pragma once
// One ban list of the transport: entries by exact text, each permanent, for
// the current round, or timed, with a sweep that removes expired entries a
// few at a time. Times are wall-clock seconds since 1970, handed in by the
// caller. Address entries carry the address they resolved to when added, so
// that checking a connect request never waits on a resolver.
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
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
    // Longer texts name no address (a host name has at most 253 characters).
    static constexpr std::size_t c_maxTextLength = 255;

    // What the entries name. The texts go into the saved ban-list script, so
    // each holds only the characters that can name its kind.
    enum Holds { Addresses, Keys };

    explicit BanList(Holds holds = Addresses) : m_holds(holds) {}

    // Empty or "perm", "round", a count of seconds from now, or ":" and an
    // absolute expiry; any text with '-' is refused. Case is ignored.
    static bool parseBanTime(const std::string& text, std::int64_t now, BanInfo& info);
    static bool isNumeric(const std::string& text);
    // An address is a dotted address or a host name (letters, digits, '-'
    // and '.'), optionally followed by ':' and a port; a key is letters and
    // digits. A refused text is reported as a Warning.
    static bool acceptsText(Holds holds, const std::string& text);

    // Inserts or overwrites the entry; false for a refused text or an
    // invalid time.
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
    using Entries = std::map<std::string, BanInfo>;

    static std::uint32_t addressKey(const unsigned char ip[4]);
    void forget(Entries::iterator entry);

    Holds m_holds;
    Entries m_entries;
    Entries::iterator m_sweep = m_entries.end();
    // How many entries resolved to each address, so that a connect request
    // costs one lookup however long the list is.
    std::unordered_map<std::uint32_t, std::uint32_t> m_resolved;
};

} // namespace kelv::sarn::io
