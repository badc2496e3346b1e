#pragma once
// Processor information and the engine's exact clock. All members are static.
#include <cstdint>
#include <istream>
#include <string>

namespace kelv::sarn::io {

class System {
public:
    // Starts the exact clock again from 0.
    static void resetExactTime();
    // Seconds since the last reset (since start-up before the first one);
    // monotonic and safe to read from any thread.
    static double getExactTime();
    // The monotonic clock's reading, in nanoseconds, at exact time 0: a wait
    // to an exact time needs no reading of its own.
    static std::int64_t getExactTimeOrigin();
    static void sleep(std::int32_t milliseconds);

    // Fills the processor state once; later calls return at once. Always true.
    static bool getInfo();
    static std::uint32_t getType() { return m_ProcType; }
    static std::uint32_t getFamily() { return m_ProcFamily; }
    static std::uint32_t getModel() { return m_ProcModel; }
    static std::uint32_t getStepping() { return m_ProcStepping; }
    static const char* getVendorString() { return m_ProcVendorString; }
    static const char* getCPUName() { return m_ProcName; }
    static std::uint32_t getCPUFeatures() { return m_CPU_Features; }
    static std::uint32_t getCPUMHZ() { return m_CPU_MHZ; }

    static bool cpu_Has_MMX() { return (m_CPU_Features >> 23) & 1u; }
    static bool cpu_Has_SSE() { return (m_CPU_Features >> 25) & 1u; }
    static bool cpu_Has_SSE2() { return (m_CPU_Features >> 26) & 1u; }
    static bool cpu_Has_AMD3DNOW() { return (m_CPU_Features >> 31) & 1u; }
    static bool cpu_Has_AMD3DNOWEXT() { return (m_CPU_Features >> 30) & 1u; }

    static std::uint32_t getCPUID_EAX(std::uint32_t leaf);
    static std::uint32_t getCPUID_EDX(std::uint32_t leaf);
    // Writes EBX, EDX, ECX (12 bytes); returns EAX.
    static std::uint32_t getCPUIDString(std::uint32_t leaf, char* text);
    // Writes EAX, EBX, ECX, EDX (16 bytes).
    static void getCPUIDStringAMD(std::uint32_t leaf, char* text);

    static std::string getIntelProcName();
    // Name of an Intel processor by family, model, type and extended family.
    static std::string intelProcName(std::uint32_t family, std::uint32_t model, std::uint32_t type,
                                     std::uint32_t familyEx);
    static bool getPerformanceFreq();
    static std::uint32_t roundMHZ(std::uint32_t mhz);
    // The whole MHz of the first "cpu MHz" field of a cpuinfo text, 0 when none.
    static std::uint32_t parseCpuInfoMHZ(std::istream& in);
    // Three "Log" records: the heading, the vendor and the processor line.
    static void printCPUInfo();

private:
    static bool m_CPUGotInfo;
    static char m_ProcVendorString[13];
    static std::uint32_t m_MaxCPUIDVal;
    static char m_ProcName[49];
    static std::uint32_t m_CPU_Features;
    static std::uint32_t m_ProcType;
    static std::uint32_t m_ProcFamily;
    static std::uint32_t m_ProcModel;
    static std::uint32_t m_ProcStepping;
    static std::uint32_t m_ProcModelEx;
    static std::uint32_t m_ProcFamilyEx;
    static std::uint32_t m_CPU_MHZ;
    static float m_CPU_SecondsPerClock;
    static float m_CPU_PerformanceFreq;
};

} // namespace kelv::sarn::io
