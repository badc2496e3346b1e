// Reads the input as a cell map's raw file (or, by its first byte, through
// the stream form, or as an 8-bit image of a one-cell map whose pixel size
// and depth the first byte gives) into a map whose layout comes from the
// header's own values where they are small, so most inputs reach the cells. What is accepted is used, packed and written again, and what is
// written must read back.
#include <algorithm>
#include <string>

#include "PathMapFuzz.h"
#include "ai/pathfinding/CellMap.h"
#include "base/SmartPtr.h"
#include "io/MemStream.h"

using kelv::vh::ai::CellMap;
using kelv::vh::ai::MapPos;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    fuzzing::silence();
    const std::uint8_t mode = data[0] & 3;
    ++data;
    --size;
    const auto small = [](std::int32_t v, int lo, int hi, int fallback) { return v >= lo && v <= hi ? v : fallback; };
    const bool image = mode == 1;
    const int cellsX = image ? 0 : small(fuzzing::headerInt(data, size, 0), 0, 3, 1);
    const int cellsZ = image ? 0 : small(fuzzing::headerInt(data, size, 4), 0, 3, 1);
    const int pixel = image ? ((data[-1] >> 2) & 3) + 1 : small(fuzzing::headerInt(data, size, 12), 0, 3, 0);
    const int cell = image ? 6 : small(fuzzing::headerInt(data, size, 8), pixel, 7, 6);
    const int bits = image ? std::min((data[-1] >> 4) & 7, 4) : small(fuzzing::headerInt(data, size, 16), 0, 4, 0);
    fuzzing::setGrid(cell + cellsX, cell + cellsZ);
    CellMap map("fuzz", pixel, bits, cell, cell + cellsX, cell + cellsZ);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    bool loaded = false;
    if (mode == 1) {
        if (map.parseImageFile(bytes, nullptr)) {
            map.commitImage(bytes);
            if (map.imageFileBytes().size() != bytes.size())
                __builtin_trap();
            loaded = true;
        }
    } else if (mode == 2) {
        auto stream = kelv::sarn::SmartPtr<kelv::sarn::io::IMemStream>::adopt(new kelv::sarn::io::MemStream);
        stream->write(data, static_cast<kelv::sarn::u32>(size));
        stream->seek(kelv::sarn::io::SOBegin, 0);
        loaded = map.loadRawFile(stream.get());
    } else {
        CellMap::RawImage raw;
        if (map.parseRawFile(bytes, raw, nullptr)) {
            map.commitRawImage(raw);
            loaded = true;
        }
    }
    if (!loaded)
        return 0;
    const int side = 1 << (cell + std::max(cellsX, cellsZ));
    unsigned sum = 0;
    for (int i = 0; i < 64; ++i) {
        const MapPos p((i * 37) % side, 0, (i * 101) % side);
        sum += map.getPixel(p);
        if (i % 7 == 0)
            map.orPixel(p, static_cast<unsigned>(i));
    }
    static_cast<void>(sum);
    const std::string again = map.rawFileBytes();
    CellMap::RawImage check;
    if (!map.parseRawFile(again, check, nullptr))
        __builtin_trap();
    return 0;
}
