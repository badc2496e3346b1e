// Runs console lines on a fresh console: once as script lines with full
// access, once as typed lines of an end-user console, and once through
// executeLines. Script calls reach a few small files served from memory,
// one of which runs itself to the nesting bound. Any crash, hang or sanitizer
// report is a fault: typed and remote lines are outside input.
//
// The lines run at the top level, where loops and "if" blocks are refused,
// so an input cannot build loops of loops; the files hold no loops either.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <list>
#include <string>

#include "base/SmartPtr.h"
#include "console/OldConsole.h"
#include "io/FileManager.h"
#include "support/MemFiles.h"

using namespace kelv::sarn;
using namespace kelv::sarn::io;

namespace {

struct Harness {
    SmartPtr<FileManager> manager = SmartPtr<FileManager>::adopt(new FileManager);
    SmartPtr<vhtest::MemDisk> disk = SmartPtr<vhtest::MemDisk>::adopt(new vhtest::MemDisk(vhtest::MemFileTable{
        {"args.con", "echo v_noArg v_arg1 v_arg8 -> v_result\nvar v_arg1\n"},
        {"self.con", "run self v_arg1\n"},
        {"blocks.con", "if v_arg1 == 1\nbeginRem\nif 1 == 1\nreturn\n"},
        {"lib.inc", "var v_lib = v_arg1\nalias lib \"echo v_lib\"\n"},
        {"sub/rel.con", "run rel2\ninclude /lib\n"},
        {"sub/rel2.con", "v_result = v_arg2\n"},
        {"crlf.con", "echo a\r\n\r\n\recho b"},
    }));

    Harness()
    {
        manager->setBaseSystem(disk.get());
        fileManager = manager.get();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Harness harness;
    const std::string text(reinterpret_cast<const char*>(data), size);

    OldConsole script(true);
    script.setUseRelativePaths((size & 1) != 0);
    script.setCrc32Active(true);
    std::string result;
    script.executeLine(text + "\n", result, true, true, true, false, true);

    OldConsole typed(true);
    typed.executeLine(text + "\n", result, true, true, true, false, false);

    std::list<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t stop = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, stop - start));
        start = stop + 1;
    }
    std::list<std::string> results;
    script.executeLines(lines, results, false, true, false);
    return 0;
}
