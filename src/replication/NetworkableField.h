#pragma once
// One replicated field of a networkable: how it travels (its kind, width,
// range or scale), the entry member it binds to and the state-mask bit it
// belongs to. A class lists its fields once, in wire order, and the field
// codec writes, reads and compares them from that list alone.
#include <cstdint>
#include <optional>
#include <span>
#include <variant>

#include "base/math/BaseQuaternion.h"
#include "base/math/Vector.h"

namespace kelv::sarn::io {
class BitStream;
}

namespace kelv::sarn::world {

enum class FieldKind : std::uint8_t {
    Flag,           // one bit
    Bits,           // the low bits of an integer
    Capped,         // an unsigned clamped into what bits hold
    Signed,         // a sign bit and bits - 1 of magnitude, clamped
    Span,           // member + bias over 0 .. top, clamped on write
    Ranged,         // a signed float over -range .. range, clamped
    FullVector,     // three plain floats
    Compressed,     // a vector relative to a reference, in steps of scale
    HighCompressed, // as Compressed, with the finer width table
    Rotation,       // a unit quaternion
    Hook,           // written and read by the class's own functions
    BlockEnd,       // where the class's baseline block ends
};

// The reference of a relative vector when the baseline gives none.
enum class VectorRef : std::uint8_t {
    Zero,
    Stream, // the stream's compression vector
};

template <class Entry>
using FieldMember = std::variant<std::monostate, bool Entry::*, std::uint8_t Entry::*, std::uint16_t Entry::*,
                                 std::int32_t Entry::*, std::uint32_t Entry::*, float Entry::*, Vec3 Entry::*,
                                 Quat Entry::*>;

template <class Net>
struct Field {
    using Entry = typename Net::UPDATE;

    FieldKind kind = FieldKind::BlockEnd;
    std::uint32_t bit = 0;
    FieldMember<Entry> member{};
    // A float field that is one axis of a vector member; -1 for the member itself.
    std::int8_t axis = -1;
    // Width; for a rotation 0 means 32 at full precision and 16 otherwise.
    std::uint8_t bits = 0;
    // The range of a Ranged field, the step of a relative vector.
    float scale = 0.0f;
    std::uint32_t top = 0;
    std::int32_t bias = 0;
    VectorRef ref = VectorRef::Zero;
    // The vector of the baseline block taken as reference when there is one.
    std::int8_t blockVector = -1;
    // What only this peer knows: a range, a top (none refuses the update),
    // whether the field travels at all.
    float (*rangeOf)(const Net&) = nullptr;
    std::optional<std::uint32_t> (*topOf)(const Net&) = nullptr;
    bool (*present)(const Net&) = nullptr;
    void (*write)(io::BitStream&, const Entry&) = nullptr;
    void (*read)(io::BitStream&, Entry&) = nullptr;
    bool (*differs)(const Entry&, const Entry&) = nullptr;

    constexpr Field when(bool (*p)(const Net&)) const
    {
        Field f = *this;
        f.present = p;
        return f;
    }
    constexpr Field fromBlock(int vector) const
    {
        Field f = *this;
        f.blockVector = static_cast<std::int8_t>(vector);
        return f;
    }
};

template <class Net>
using FieldTable = std::span<const Field<Net>>;

// The row builders of a class's table.
template <class Net>
struct Fields {
    using Entry = typename Net::UPDATE;
    using F = Field<Net>;

    template <class T>
    static constexpr F flag(std::uint32_t bit, T Entry::*m)
    {
        return F{.kind = FieldKind::Flag, .bit = bit, .member = m};
    }
    template <class T>
    static constexpr F bits(std::uint32_t bit, T Entry::*m, unsigned width)
    {
        return F{.kind = FieldKind::Bits, .bit = bit, .member = m, .bits = std::uint8_t(width)};
    }
    template <class T>
    static constexpr F capped(std::uint32_t bit, T Entry::*m, unsigned width)
    {
        return F{.kind = FieldKind::Capped, .bit = bit, .member = m, .bits = std::uint8_t(width)};
    }
    static constexpr F signedBits(std::uint32_t bit, std::int32_t Entry::*m, unsigned width)
    {
        return F{.kind = FieldKind::Signed, .bit = bit, .member = m, .bits = std::uint8_t(width)};
    }
    template <class T>
    static constexpr F span(std::uint32_t bit, T Entry::*m, std::uint32_t top, std::int32_t bias = 0)
    {
        return F{.kind = FieldKind::Span, .bit = bit, .member = m, .top = top, .bias = bias};
    }
    template <class T>
    static constexpr F span(std::uint32_t bit, T Entry::*m, std::optional<std::uint32_t> (*topOf)(const Net&),
                            std::int32_t bias = 0)
    {
        return F{.kind = FieldKind::Span, .bit = bit, .member = m, .bias = bias, .topOf = topOf};
    }
    static constexpr F ranged(std::uint32_t bit, float Entry::*m, unsigned width, float range)
    {
        return F{.kind = FieldKind::Ranged, .bit = bit, .member = m, .bits = std::uint8_t(width), .scale = range};
    }
    static constexpr F ranged(std::uint32_t bit, float Entry::*m, unsigned width, float (*rangeOf)(const Net&))
    {
        return F{.kind = FieldKind::Ranged, .bit = bit, .member = m, .bits = std::uint8_t(width), .rangeOf = rangeOf};
    }
    static constexpr F rangedAxis(std::uint32_t bit, Vec3 Entry::*m, int axis, unsigned width, float range,
                                  float (*rangeOf)(const Net&) = nullptr)
    {
        return F{.kind = FieldKind::Ranged,
                 .bit = bit,
                 .member = m,
                 .axis = std::int8_t(axis),
                 .bits = std::uint8_t(width),
                 .scale = range,
                 .rangeOf = rangeOf};
    }
    static constexpr F fullVector(std::uint32_t bit, Vec3 Entry::*m)
    {
        return F{.kind = FieldKind::FullVector, .bit = bit, .member = m};
    }
    static constexpr F compressed(std::uint32_t bit, Vec3 Entry::*m, float scale, VectorRef ref = VectorRef::Zero)
    {
        return F{.kind = FieldKind::Compressed, .bit = bit, .member = m, .scale = scale, .ref = ref};
    }
    static constexpr F highCompressed(std::uint32_t bit, Vec3 Entry::*m, float scale)
    {
        return F{.kind = FieldKind::HighCompressed, .bit = bit, .member = m, .scale = scale};
    }
    static constexpr F rotation(std::uint32_t bit, Quat Entry::*m, unsigned width = 0)
    {
        return F{.kind = FieldKind::Rotation, .bit = bit, .member = m, .bits = std::uint8_t(width)};
    }
    static constexpr F hook(std::uint32_t bit, void (*write)(io::BitStream&, const Entry&),
                            void (*read)(io::BitStream&, Entry&), bool (*differs)(const Entry&, const Entry&))
    {
        return F{.kind = FieldKind::Hook, .bit = bit, .write = write, .read = read, .differs = differs};
    }
    static constexpr F blockEnd() { return F{}; }
};

// True when no two rows bind one member (or one axis of it).
template <class Net>
constexpr bool distinctMembers(FieldTable<Net> table)
{
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].member.index() == 0)
            continue;
        for (std::size_t j = i + 1; j < table.size(); ++j) {
            const bool sameAxis = table[i].axis < 0 || table[j].axis < 0 || table[i].axis == table[j].axis;
            if (table[i].member == table[j].member && sameAxis)
                return false;
        }
    }
    return true;
}

} // namespace kelv::sarn::world
