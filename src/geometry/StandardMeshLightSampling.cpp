/*
 * Loads a grid of light samples, hands the non-empty ones out in batches and stores the light that
 * comes back as one byte per grid cell. After init or read, getSamples and updateSamples are
 * called in turn: the first moves m_cursor on and remembers the batch, the second writes that
 * batch into m_lightMap. The caller's array has to stay alive between the two, because only its
 * address is kept.
 */
#include "geometry/StandardMeshLightSampling.h"

#include <cmath>
#include <cstring>

#include "base/Debug.h"
#include "io/File.h"

namespace kelv::sarn::geom {

namespace {

// Six 4-byte floats, the two vectors of one sample.
constexpr std::uint64_t c_recordSize = 24;

// Lowest byte first, whatever the machine's own order: the bytes 16, 1, 0, 0 give 272.
bool readU32(io::IStream* stream, std::uint32_t& value)
{
    std::uint8_t b[4];
    if (stream->read(b, 4) != 4)
        return false;
    value = std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24;
    return true;
}

// Rounded to the nearest integer, kept to its low 8 bits; NaN is 0.
std::uint8_t lightByte(float value)
{
    const double scaled = static_cast<double>(value) * 255.0;
    if (!(scaled == scaled))
        return 0;
    // Keeps the value within a 32-bit long, which is all std::lround can return on some platforms.
    // An input of 0.5 becomes 127.5 and is stored as 128.
    const double clamped = scaled < -2147483648.0 ? -2147483648.0 : scaled > 2147483647.0 ? 2147483647.0 : scaled;
    return static_cast<std::uint8_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(std::lround(clamped))) & 0xffu);
}

} // namespace

StandardMeshLightSampling::~StandardMeshLightSampling()
{
    if (!m_lightMap.empty())
        for (int pass = 0; pass < 3; ++pass)
            filterTexture(m_lightMap, m_width, m_height);
}

bool StandardMeshLightSampling::init(const std::string& samplePath, const std::string& outputName)
{
    m_outputName = outputName;
    const std::string name = samplePath + ".samples";
    io::File file;
    if (!file.open(name, io::FMOpen, io::FARead, 0))
        return false;
    return read(file.getStream(), name);
}

// Works on locals and assigns the members only once the whole file is read, so a failed read
// leaves the former samples in place.
bool StandardMeshLightSampling::read(io::IStream* stream, const std::string& name)
{
    std::uint32_t width = 0, height = 0;
    const char* fault = nullptr;
    std::vector<Sample> samples;
    if (!readU32(stream, width) || !readU32(stream, height)) {
        fault = "the header is cut short";
    } else {
        const std::uint64_t count = std::uint64_t(width) * height;
        // Divides the bytes left instead of multiplying the count, since count * 24 could overflow
        // 64 bits.
        if (count > stream->getAvailableBytes() / c_recordSize) {
            fault = "its samples are beyond the file";
        } else {
            samples.resize(static_cast<std::size_t>(count));
            for (Sample& s : samples) {
                float v[6];
                if (stream->read(v, sizeof(v)) != sizeof(v)) {
                    fault = "its samples are cut short";
                    break;
                }
                s.first = Vec3(v[0], v[1], v[2]);
                s.second = Vec3(v[3], v[4], v[5]);
            }
        }
    }
    if (fault) {
        Debug(c_DTWarning) << "Light sample file " << name << " cannot be read: " << fault;
        return false;
    }
    m_width = width;
    m_height = height;
    m_samples = std::move(samples);
    m_numNonEmpty = 0;
    for (const Sample& s : m_samples)
        m_numNonEmpty += s.empty() ? 0u : 1u;
    // One byte for each cell, empty ones included; 0 means unlit to filterTexture.
    m_lightMap.assign(m_samples.size(), 0);
    m_cursor = m_batchStart = 0;
    m_batchLength = 0;
    m_batch = nullptr;
    return true;
}

// Returns fewer than count only when the samples run out, and 0 once none are left. The start is
// noted before empty cells are skipped, and updateSamples skips them again in the same way.
unsigned StandardMeshLightSampling::getSamples(unsigned, unsigned count, LightSample* out)
{
    m_batch = out;
    m_batchStart = m_cursor;
    unsigned copied = 0;
    while (copied < count && m_cursor < m_samples.size()) {
        const Sample& s = m_samples[m_cursor++];
        if (s.empty())
            continue;
        out[copied++] = {s.first, s.second, Vec3(0.0f, 0.0f, 0.0f), 0};
    }
    m_batchLength = copied;
    return copied;
}

// Retraces the batch from its start, pairing its entries with the non-empty cells in order. If
// cell 1 of 3 is empty, entries 0 and 1 go to cells 0 and 2.
bool StandardMeshLightSampling::updateSamples()
{
    std::size_t at = m_batchStart;
    for (unsigned k = 0; k < m_batchLength && m_batch; ++k) {
        while (at < m_samples.size() && m_samples[at].empty())
            ++at;
        if (at >= m_samples.size())
            break;
        m_lightMap[at++] = lightByte(m_batch[k].light.x);
    }
    return true;
}

// Fills unlit inner cells with the mean of their lit neighbours. It reads from a copy, so light
// spreads by one cell per call; the outer rim is not changed.
void StandardMeshLightSampling::filterTexture(std::vector<std::uint8_t>& image, std::uint32_t width,
                                              std::uint32_t height)
{
    if (width < 3 || height < 3 || image.size() < std::uint64_t(width) * height)
        return;
    const std::vector<std::uint8_t> before = image;
    auto at = [width](std::uint32_t x, std::uint32_t y) { return std::size_t(y) * width + x; };
    for (std::uint32_t y = 1; y + 1 < height; ++y)
        for (std::uint32_t x = 1; x + 1 < width; ++x) {
            if (before[at(x, y)] != 0)
                continue;
            unsigned sum = 0, lit = 0;
            for (std::uint32_t ny = y - 1; ny <= y + 1; ++ny)
                for (std::uint32_t nx = x - 1; nx <= x + 1; ++nx)
                    if (const std::uint8_t v = before[at(nx, ny)]; v != 0) {
                        sum += v;
                        ++lit;
                    }
            // Neighbours of 100 and 51 give 151 / 2 = 75, rounded down. With no lit neighbour the
            // cell stays 0, which also avoids dividing by zero.
            if (lit)
                image[at(x, y)] = static_cast<std::uint8_t>(sum / lit);
        }
}

} // namespace kelv::sarn::geom
