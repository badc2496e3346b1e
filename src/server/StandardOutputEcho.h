#pragma once
// Without the status page, the operator reads the main console on standard
// output. The main console copies everything it writes to its secondary
// consoles, each line marked with "##"; this listener joins them and writes
// the text, unmarked and without control characters, to standard output,
// leaving out what holds nothing but blanks.
#include <string>

#include "console/OldConsole.h"

namespace kelv::vh {

class StandardOutputEcho : public sarn::io::OldConsole {
public:
    StandardOutputEcho() : OldConsole(false) {}
    void output(const std::string& text) override;

    // The main console's text from its marked copy.
    static std::string unmark(const std::string& copy);
};

} // namespace kelv::vh
