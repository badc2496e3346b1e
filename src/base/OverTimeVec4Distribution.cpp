/*
 * Writes and reads four component curves as one list of entries. Writing merges the keys of the
 * components; reading fills four scratch curves together and replaces the target only when the
 * whole list has been read. The index range check and the rebuilding of samples are left to each
 * component's setKey.
 */
#include "base/OverTimeVec4Distribution.h"

#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>

namespace kelv::sarn {

std::ostream& operator<<(std::ostream& os, const OverTimeVec4Distribution& curve)
{
    const OverTimeDistribution* const parts[] = {&curve.x, &curve.y, &curve.z, &curve.w};
    bool first = true;
    for (int i = 0; i < OverTimeDistribution::c_sampleCount; ++i) {
        bool key = false;
        for (const OverTimeDistribution* part : parts)
            key = key || part->isKey(i);
        if (!key)
            continue;
        if (!first)
            os << '|';
        // All four values are written even if only x has a key here, so reading the text back
        // makes this index a key in every component.
        os << i << '/'
           << Vec4(curve.x.getSample(i), curve.y.getSample(i), curve.z.getSample(i), curve.w.getSample(i));
        first = false;
    }
    return os;
}

bool readOverTimeVec4Distribution(std::istream& is, OverTimeVec4Distribution& curve)
{
    OverTimeVec4Distribution read(Vec4(1.0f, 1.0f, 1.0f, 1.0f));
    const bool ok = detail::readCurveEntries(is, [&read](std::istream& in) {
        int index = 0;
        char separator = 0;
        Vec4 value;
        if (!(in >> index >> separator >> value))
            return false;
        // Tested before the first setKey, which would ignore such a value silently instead of
        // failing the text.
        if (!std::isfinite(value.x) || !std::isfinite(value.y) || !std::isfinite(value.z) || !std::isfinite(value.w))
            return false;
        read.x.setKey(index, value.x);
        read.y.setKey(index, value.y);
        read.z.setKey(index, value.z);
        read.w.setKey(index, value.w);
        return true;
    });
    if (ok)
        curve = read;
    return ok;
}

void ConsoleCodec<OverTimeVec4Distribution>::read(const std::string& text, OverTimeVec4Distribution& slot)
{
    std::istringstream in(text);
    readOverTimeVec4Distribution(in, slot);
}

std::string ConsoleCodec<OverTimeVec4Distribution>::write(const OverTimeVec4Distribution& value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

} // namespace kelv::sarn
