/*
 * Keeps the engine's exact clock and gathers processor details for the log. The clock is one
 * atomic origin subtracted from the monotonic clock, so a reset only replaces that origin. getInfo
 * fills the static processor fields once, from the cpuid instruction and /proc/cpuinfo. The
 * getters and printCPUInfo only read those fields, so getInfo has to run first, or they show empty
 * strings and zeros.
 */
#include "io/System.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <unistd.h>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#define VH_HAVE_CPUID 1
#endif

#include "base/Debug.h"

namespace kelv::sarn::io {

namespace {

std::int64_t monotonicNanoseconds()
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // Widened before the multiplication: 3 s and 5 ns become 3000000005, which 32 bits could not
    // hold.
    return static_cast<std::int64_t>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// Counting starts when the program loads, so waits that read the clock before
// the first reset still end.
std::atomic<std::int64_t> g_start{monotonicNanoseconds()};

void cpuid(std::uint32_t leaf, std::uint32_t regs[4])
{
#ifdef VH_HAVE_CPUID
    __cpuid(leaf, regs[0], regs[1], regs[2], regs[3]);
#else
    // Without the instruction each leaf reads as zero, so getInfo matches neither vendor and
    // leaves the family, model and feature fields at 0.
    regs[0] = regs[1] = regs[2] = regs[3] = 0;
    (void)leaf;
#endif
}

} // namespace

bool System::m_CPUGotInfo = false;
// Twelve vendor characters and a terminator.
char System::m_ProcVendorString[13] = {};
std::uint32_t System::m_MaxCPUIDVal = 0;
// Room for three 16-byte blocks and a terminator.
char System::m_ProcName[49] = {};
std::uint32_t System::m_CPU_Features = 0;
std::uint32_t System::m_ProcType = 0;
std::uint32_t System::m_ProcFamily = 0;
std::uint32_t System::m_ProcModel = 0;
std::uint32_t System::m_ProcStepping = 0;
std::uint32_t System::m_ProcModelEx = 0;
std::uint32_t System::m_ProcFamilyEx = 0;
std::uint32_t System::m_CPU_MHZ = 0;
float System::m_CPU_SecondsPerClock = 0.0f;
float System::m_CPU_PerformanceFreq = 0.0f;

// Readings taken before and after a reset count from different origins and cannot be compared.
void System::resetExactTime() { g_start.store(monotonicNanoseconds()); }

double System::getExactTime()
{
    return static_cast<double>(monotonicNanoseconds() - g_start.load()) * 1e-9;
}

std::int64_t System::getExactTimeOrigin() { return g_start.load(); }

void System::sleep(std::int32_t milliseconds)
{
    // The guard also keeps a negative count from turning into a huge unsigned wait.
    if (milliseconds > 0)
        usleep(static_cast<useconds_t>(milliseconds) * 1000u);
}

std::uint32_t System::getCPUID_EAX(std::uint32_t leaf)
{
    std::uint32_t r[4];
    cpuid(leaf, r);
    return r[0];
}

std::uint32_t System::getCPUID_EDX(std::uint32_t leaf)
{
    std::uint32_t r[4];
    cpuid(leaf, r);
    return r[3];
}

std::uint32_t System::getCPUIDString(std::uint32_t leaf, char* text)
{
    std::uint32_t r[4];
    cpuid(leaf, r);
    // At leaf 0 the vendor text lies in the order EBX, EDX, ECX: "Genu", "ineI", "ntel". No
    // terminator is written, so the caller provides a zero byte behind the 12.
    std::memcpy(text, &r[1], 4);
    std::memcpy(text + 4, &r[3], 4);
    std::memcpy(text + 8, &r[2], 4);
    return r[0];
}

void System::getCPUIDStringAMD(std::uint32_t leaf, char* text)
{
    std::uint32_t r[4];
    cpuid(leaf, r);
    // Here the text follows the registers' own order. The caller places the blocks and ends the
    // string.
    std::memcpy(text, r, 16);
}

std::string System::intelProcName(std::uint32_t family, std::uint32_t model, std::uint32_t type,
                                  std::uint32_t familyEx)
{
    // A family and model pair that is not listed leaves the switch and gets the fallback name.
    // type matters only for family 5 model 3, and familyEx only for family 15, where any value but
    // 0 counts as unknown.
    switch (family) {
    case 4:
        if (model == 4)
            return "486(TM) SL";
        if (model == 7)
            return "Write-Back Enhanced DX2(TM)";
        if (model == 8)
            return "DX4(TM)";
        break;
    case 5:
        if (model == 1 || model == 2 || model == 4)
            return "Pentium(R)";
        if (model == 3)
            return type == 1 ? "Pentium(R) OverDrive(R)" : "Pentium(R)";
        break;
    case 6:
        if (model == 1)
            return "Pentium(R) Pro";
        if (model == 3 || model == 5)
            return "Pentium(R) II";
        if (model == 6)
            return "Celeron(TM)";
        if (model == 7 || model == 8)
            return "Pentium(R) III";
        if (model == 10)
            return "Pentium(R) III Xeon";
        break;
    case 15:
        if ((model == 0 || model == 2) && familyEx == 0)
            return "Pentium(R) 4";
        break;
    default:
        break;
    }
    return "Unknown processor";
}

std::string System::getIntelProcName()
{
    return intelProcName(m_ProcFamily, m_ProcModel, m_ProcType, m_ProcFamilyEx);
}

bool System::getPerformanceFreq()
{
    // Nothing is measured: the stored value is a constant, and the call cannot fail.
    m_CPU_PerformanceFreq = 1.0f;
    return true;
}

// Moves the last two digits to the nearest mark, a tie going up: 2340 lies 7 above 33 and 10 below
// 50, so it becomes 2333, while 2395 becomes 2400. The remainder is at most 99, so the closing
// mark of 100 ends the search inside the loop.
std::uint32_t System::roundMHZ(std::uint32_t mhz)
{
    static const std::uint32_t marks[] = {0, 20, 33, 50, 60, 66, 80, 90, 100};
    const std::uint32_t r = mhz % 100;
    for (std::size_t i = 1; i < sizeof(marks) / sizeof(marks[0]); ++i) {
        if (marks[i - 1] == r)
            return mhz;
        if (marks[i] > r) {
            const std::uint32_t m = marks[i];
            const std::uint32_t p = marks[i - 1];
            return m - r <= r - p ? mhz + (m - r) : mhz - (r - p);
        }
    }
    return mhz;
}

std::uint32_t System::parseCpuInfoMHZ(std::istream& in)
{
    std::uint32_t mhz = 0;
    char field[128];
    while (in.good()) {
        // Stops in front of the ':', so field holds the name from the start of the line. Comparing
        // only the first 7 characters ignores the tabs that pad it.
        in.get(field, sizeof(field), ':');
        if (in.fail() && !in.eof())
            in.clear(); // an empty field: nothing before the next ':'
        if (std::strncmp(field, "cpu MHz", 7) == 0) {
            in.ignore(1); // the ':'
            unsigned long value = 0;
            in >> std::ws >> value;
            // Extraction stops at the decimal point, so "2394.374" gives 2394. A value that does
            // not parse or fit leaves 0, and later processors' fields are not tried.
            if (in && value <= std::numeric_limits<std::uint32_t>::max())
                mhz = static_cast<std::uint32_t>(value);
            break;
        }
        in.ignore(2048, '\n');
    }
    return mhz;
}

bool System::getInfo()
{
    if (m_CPUGotInfo)
        return true;
    // Raised before the work, so the fields are filled in a single pass and a missing MHz value is
    // not looked up again.
    m_CPUGotInfo = true;
    std::memset(m_ProcVendorString, 0, sizeof(m_ProcVendorString));
    m_MaxCPUIDVal = getCPUIDString(0, m_ProcVendorString);

    if (std::memcmp(m_ProcVendorString, "GenuineIntel", 12) == 0) {
        const std::uint32_t sig = getCPUID_EAX(1);
        m_CPU_Features = getCPUID_EDX(1);
        // The signature is cut into raw bit fields, and the extended ones are kept apart, not
        // added in. For example, 0xF29 gives type 0, family 15, model 2, stepping 9 and extended
        // family 0, which intelProcName turns into "Pentium(R) 4".
        m_ProcType = (sig >> 12) & 0x3;
        m_ProcFamily = (sig >> 8) & 0xF;
        m_ProcModel = (sig >> 4) & 0xF;
        m_ProcStepping = sig & 0xF;
        m_ProcModelEx = (sig >> 16) & 0xF;
        m_ProcFamilyEx = (sig >> 20) & 0xFF;
        std::snprintf(m_ProcName, sizeof(m_ProcName), "%s", getIntelProcName().c_str());
    } else if (std::memcmp(m_ProcVendorString, "AuthenticAMD", 12) == 0) {
        // Leaf 0x80000000 returns the highest extended leaf. Zero means there are none, so the
        // name stays empty and the features come from leaf 1.
        if (getCPUID_EAX(0x80000000u) != 0) {
            m_CPU_Features = getCPUID_EDX(0x80000001u);
            getCPUIDStringAMD(0x80000002u, m_ProcName);
            getCPUIDStringAMD(0x80000003u, m_ProcName + 16);
            getCPUIDStringAMD(0x80000004u, m_ProcName + 32);
            m_ProcName[48] = '\0';
        } else {
            m_CPU_Features = getCPUID_EDX(1);
        }
        const std::uint32_t sig = getCPUID_EAX(1);
        m_ProcType = (sig >> 12) & 0x3;
        m_ProcFamily = (sig >> 8) & 0xF;
        m_ProcModel = (sig >> 4) & 0xF;
        m_ProcStepping = sig & 0xF;
    }

    getPerformanceFreq();

    std::ifstream cpuinfo("/proc/cpuinfo");
    // A file that cannot be opened counts the same as one without the field: 0, and a warning.
    m_CPU_MHZ = cpuinfo ? parseCpuInfoMHZ(cpuinfo) : 0;
    if (m_CPU_MHZ == 0)
        std::fputs("warning: couldn't get CPU MHz from /proc/cpuinfo\n", stderr);
    // 2000 MHz gives 5e-10 seconds.
    m_CPU_SecondsPerClock = 1.0f / (static_cast<float>(m_CPU_MHZ) * 1e6f);
    return true;
}

void System::printCPUInfo()
{
    const char* const source = "Engine/Io/System";
    const char* extension = "";
    // The first match wins, so only one extension is named, and 3DNow needs both of its bits.
    if (cpu_Has_AMD3DNOW() && cpu_Has_AMD3DNOWEXT())
        extension = "with 3DNow";
    else if (cpu_Has_SSE2())
        extension = "with SSE2";
    else if (cpu_Has_SSE())
        extension = "with SSE";
    else if (cpu_Has_MMX())
        extension = "with MMX";
    Debug(c_DTLog, source, 0, "") << "CPU Information:";
    Debug(c_DTLog, source, 0, "") << formatString("CPU Vendor: %s", m_ProcVendorString);
    Debug(c_DTLog, source, 0, "") << formatString("System Processor: %s %i Mhz %s\n", m_ProcName,
                                                  static_cast<int>(m_CPU_MHZ), extension);
}

} // namespace kelv::sarn::io
