#pragma once
// Writes, reads and compares the fields of a networkable's table: the one
// place where a field's kind turns into bits, so that what a class writes
// and what it reads can never disagree. Reads take what a peer sent: every
// integer lands inside its member's type, every float and vector finite.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

#include "net/BaseLineData.h"
#include "net/BitStream.h"
#include "replication/NetworkableField.h"
#include "replication/NetworkableFields.h"

namespace kelv::sarn::world::fieldcodec {

// The baseline of one write or read: the class's block (null without one),
// the cursor advanced where the table says the block ends, the precision.
struct Context {
    const unsigned char* block = nullptr;
    io::BaseLineData* baseline = nullptr;
    std::uint16_t blockUnits = 0;
    bool fullPrecision = false;
};

template <class Net>
std::int64_t intOf(const Field<Net>& f, const typename Net::UPDATE& e)
{
    return std::visit(
        [&](auto m) -> std::int64_t {
            if constexpr (std::is_same_v<decltype(m), std::monostate>) {
                return 0;
            } else {
                using T = std::remove_cvref_t<decltype(e.*m)>;
                if constexpr (std::is_integral_v<T>)
                    return static_cast<std::int64_t>(e.*m);
                else
                    return 0;
            }
        },
        f.member);
}

// Stores v kept inside the member's type, or wrapped into it when asked
// (the low bits of a wider field).
template <class Net>
void setInt(const Field<Net>& f, typename Net::UPDATE& e, std::int64_t v, bool wrap = false)
{
    std::visit(
        [&](auto m) {
            if constexpr (!std::is_same_v<decltype(m), std::monostate>) {
                using T = std::remove_cvref_t<decltype(e.*m)>;
                if constexpr (std::is_same_v<T, bool>) {
                    e.*m = v != 0;
                } else if constexpr (std::is_integral_v<T>) {
                    if (wrap)
                        e.*m = static_cast<T>(v);
                    else
                        e.*m = static_cast<T>(std::clamp<std::int64_t>(v, std::numeric_limits<T>::min(),
                                                                       std::numeric_limits<T>::max()));
                }
            }
        },
        f.member);
}

template <class Net, class Entry>
auto* floatOf(const Field<Net>& f, Entry& e)
{
    using P = std::conditional_t<std::is_const_v<Entry>, const float*, float*>;
    if (auto m = std::get_if<float Net::UPDATE::*>(&f.member))
        return P(&(e.*(*m)));
    if (auto m = std::get_if<Vec3 Net::UPDATE::*>(&f.member); m && f.axis >= 0)
        return P(&(e.*(*m))[f.axis]);
    return P(nullptr);
}

template <class Net, class Entry>
auto* vectorOf(const Field<Net>& f, Entry& e)
{
    using P = std::conditional_t<std::is_const_v<Entry>, const Vec3*, Vec3*>;
    // An entry smaller than a vector holds none (and g++ would warn of one).
    if constexpr (sizeof(Entry) < sizeof(Vec3))
        return P(nullptr);
    auto m = std::get_if<Vec3 Net::UPDATE::*>(&f.member);
    return m ? P(&(e.*(*m))) : P(nullptr);
}

template <class Net, class Entry>
auto* rotationOf(const Field<Net>& f, Entry& e)
{
    using P = std::conditional_t<std::is_const_v<Entry>, const Quat*, Quat*>;
    if constexpr (sizeof(Entry) < sizeof(Quat))
        return P(nullptr);
    auto m = std::get_if<Quat Net::UPDATE::*>(&f.member);
    return m ? P(&(e.*(*m))) : P(nullptr);
}

template <class Net>
float rangeOf(const Field<Net>& f, const Net& net)
{
    return f.rangeOf ? f.rangeOf(net) : f.scale;
}

template <class Net>
std::optional<std::uint32_t> topOf(const Field<Net>& f, const Net& net)
{
    return f.topOf ? f.topOf(net) : std::optional<std::uint32_t>(f.top);
}

// The block's vector as reference, else zero; the block may sit unaligned.
inline Vec3 blockVector(const Context& c, int index)
{
    if (!c.block || index < 0)
        return Vec3(0.0f, 0.0f, 0.0f);
    float v[3];
    std::memcpy(v, c.block + sizeof(float) * 3u * static_cast<unsigned>(index), sizeof(v));
    return Vec3(v[0], v[1], v[2]);
}

// The largest value bits hold (up to 32).
constexpr std::int64_t lowBits(unsigned bits) { return bits >= 32 ? 0xFFFFFFFFll : (std::int64_t{1} << bits) - 1; }

inline unsigned rotationBits(unsigned bits, const Context& c) { return bits ? bits : c.fullPrecision ? 32u : 16u; }

inline void endBlock(const Context& c)
{
    if (c.baseline)
        c.baseline->m_position = static_cast<std::uint16_t>(c.baseline->m_position + c.blockUnits);
}

// Whether each field travels on this peer: a run of fields under one
// condition asks it once.
template <class Net>
class Presence {
public:
    explicit Presence(const Net& net) : m_net(net) {}
    bool operator()(const Field<Net>& f)
    {
        if (!f.present)
            return true;
        if (f.present != m_asked) {
            m_asked = f.present;
            m_answer = f.present(m_net);
        }
        return m_answer;
    }

private:
    const Net& m_net;
    bool (*m_asked)(const Net&) = nullptr;
    bool m_answer = true;
};

// Calls each(field, top) for every field that travels, in table order, and
// ends the baseline block where the table says; false, with the stream's
// error cleared, when a top this peer needs is missing.
template <class Net, class Each>
bool walk(io::BitStream& s, const Net& net, FieldTable<Net> table, unsigned mask, const Context& c, Each each)
{
    Presence<Net> present(net);
    for (const Field<Net>& f : table) {
        if (f.kind == FieldKind::BlockEnd) {
            endBlock(c);
            continue;
        }
        if (!(mask & f.bit) || !present(f))
            continue;
        std::uint32_t top = 0;
        if (f.kind == FieldKind::Span) {
            const std::optional<std::uint32_t> t = topOf(f, net);
            if (!t) {
                s.clearError();
                return false;
            }
            top = *t;
        }
        each(f, top);
    }
    return true;
}

template <class Net>
void writeField(io::BitStream& s, const Net& net, const Field<Net>& f, const typename Net::UPDATE& e,
                std::uint32_t top, const Context& c)
{
    const bool streamRef = f.ref == VectorRef::Stream && !(c.block && f.blockVector >= 0);
    switch (f.kind) {
    case FieldKind::Flag:
        s.writeBool(intOf(f, e) != 0);
        return;
    case FieldKind::Bits:
        s.writeUnsigned(static_cast<std::uint32_t>(intOf(f, e)), f.bits);
        return;
    case FieldKind::Capped:
        s.writeUnsigned(static_cast<std::uint32_t>(std::clamp<std::int64_t>(intOf(f, e), 0, lowBits(f.bits))), f.bits);
        return;
    case FieldKind::Signed:
        writeSignedClamped(s, static_cast<int>(intOf(f, e)), f.bits);
        return;
    case FieldKind::Span:
        writeClampedUnsigned(s, intOf(f, e) + f.bias, 0, top);
        return;
    case FieldKind::Ranged:
        writeRangedFloat(s, *floatOf(f, e), f.bits, rangeOf(f, net));
        return;
    case FieldKind::FullVector:
        s.writeFullVector(*vectorOf(f, e));
        return;
    case FieldKind::Compressed:
        if (streamRef)
            s.writeCompressedVector(*vectorOf(f, e), f.scale);
        else
            s.writeCompressedVector(*vectorOf(f, e), blockVector(c, f.blockVector), f.scale);
        return;
    case FieldKind::HighCompressed:
        s.writeHighCompressedVector(*vectorOf(f, e), blockVector(c, f.blockVector), f.scale);
        return;
    case FieldKind::Rotation:
        s.writeUnitQuaternion(*rotationOf(f, e), rotationBits(f.bits, c));
        return;
    case FieldKind::Hook:
        f.write(s, e);
        return;
    case FieldKind::BlockEnd:
        return;
    }
}

template <class Net>
void readField(io::BitStream& s, const Net& net, const Field<Net>& f, typename Net::UPDATE& e, std::uint32_t top,
               const Context& c)
{
    const bool streamRef = f.ref == VectorRef::Stream && !(c.block && f.blockVector >= 0);
    switch (f.kind) {
    case FieldKind::Flag:
        return setInt(f, e, s.readBool() ? 1 : 0);
    case FieldKind::Bits:
        return setInt(f, e, s.readUnsigned(f.bits), true);
    case FieldKind::Capped:
        return setInt(f, e, s.readUnsigned(f.bits));
    case FieldKind::Signed:
        return setInt(f, e, s.readSigned(f.bits));
    case FieldKind::Span:
        return setInt(f, e, std::int64_t{s.readUnsigned(0, top)} - f.bias);
    case FieldKind::Ranged:
        *floatOf(f, e) = readRangedFloat(s, f.bits, rangeOf(f, net));
        return;
    case FieldKind::FullVector:
        *vectorOf(f, e) = finiteOrZero(s.readFullVector());
        return;
    case FieldKind::Compressed:
        *vectorOf(f, e) = finiteOrZero(streamRef ? s.readCompressedVector(f.scale)
                                                 : s.readCompressedVector(blockVector(c, f.blockVector), f.scale));
        return;
    case FieldKind::HighCompressed:
        *vectorOf(f, e) = finiteOrZero(s.readHighCompressedVector(blockVector(c, f.blockVector), f.scale));
        return;
    case FieldKind::Rotation:
        *rotationOf(f, e) = s.readUnitQuaternion(rotationBits(f.bits, c));
        return;
    case FieldKind::Hook:
        return f.read(s, e);
    case FieldKind::BlockEnd:
        return;
    }
}

// Writes the masked fields in table order.
template <class Net>
bool write(io::BitStream& s, const Net& net, FieldTable<Net> table, const typename Net::UPDATE& e, unsigned mask,
           const Context& c)
{
    return walk(s, net, table, mask, c, [&](const Field<Net>& f, std::uint32_t top) { writeField(s, net, f, e, top, c); });
}

// Reads the masked fields into the entry. A cut stream leaves its sticky
// error for the caller.
template <class Net>
bool read(io::BitStream& s, const Net& net, FieldTable<Net> table, typename Net::UPDATE& e, unsigned mask,
          const Context& c)
{
    return walk(s, net, table, mask, c, [&](const Field<Net>& f, std::uint32_t top) { readField(s, net, f, e, top, c); });
}

// Whether the field differs between two records: floats compared exactly
// (any change counts), a rotation byte for byte, so that -0 and 0 differ as
// they do on the wire.
template <class Net>
[[gnu::always_inline]] inline bool differs(const Field<Net>& f, const typename Net::UPDATE& a, const typename Net::UPDATE& b)
{
    switch (f.kind) {
    case FieldKind::BlockEnd:
        return false;
    case FieldKind::Hook:
        return f.differs(a, b);
    case FieldKind::Rotation:
        return std::memcmp(rotationOf(f, a), rotationOf(f, b), sizeof(Quat)) != 0;
    case FieldKind::FullVector:
    case FieldKind::Compressed:
    case FieldKind::HighCompressed:
        return !(*vectorOf(f, a) == *vectorOf(f, b));
    case FieldKind::Ranged:
        return *floatOf(f, a) != *floatOf(f, b);
    default:
        return intOf(f, a) != intOf(f, b);
    }
}

// ORs the bit of every field that changed from prev to cur into *mask. A
// field that is not recorded keeps its last value, so it never differs.
template <class Net>
void markChanges(FieldTable<Net> table, const typename Net::UPDATE& cur, const typename Net::UPDATE& prev,
                 unsigned* mask)
{
    for (const Field<Net>& f : table)
        if (!(*mask & f.bit) && differs(f, cur, prev))
            *mask |= f.bit;
}

} // namespace kelv::sarn::world::fieldcodec
