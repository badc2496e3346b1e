#pragma once
// The server's command line: "+keyword value" pairs in one text.
#include <map>
#include <string>
#include <vector>

#include "base/NoCaseStringCompare.h"

namespace kelv::vh {

class CommandLine {
public:
    // The arguments after the program name, joined with one blank.
    static std::string join(int count, const char* const* arguments);

    // Every "+keyword" is stored with the word after it as its value, or an
    // empty value when the next word is another keyword or there is none.
    // Words before the first keyword are ignored. A repeated keyword keeps its
    // last value.
    void parse(const std::string& text);

    bool has(const std::string& keyword) const;
    // Empty when the keyword was not given.
    const std::string& get(const std::string& keyword) const;
    // Keywords in the order first given.
    const std::vector<std::string>& keywords() const { return m_order; }

private:
    std::map<std::string, std::string, sarn::NoCaseStringCompare> m_values;
    std::vector<std::string> m_order;
};

} // namespace kelv::vh
