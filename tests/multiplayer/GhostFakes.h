/*
 * Supplies both ends of a ghost stream test: an object that writes and reads a simple masked
 * update, and a parser that takes a finished ghost block apart. The object sends an eight-bit mask
 * followed by 16 bits for each set field, optionally as differences from a baseline. The parser
 * relies on that layout, because it reads the start of a record's data as this mask. The object
 * also keeps what its last read was given, so a test can check which mask, time and reset flag
 * arrived.
 */
#pragma once
// A networkable with eight small fields for the ghost stream's tests, and a
// reader of ghost blocks that knows nothing of the ghost manager.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "net/BaseLineData.h"
#include "net/BitStream.h"
#include "net/INetworkable.h"
#include "net/INetworkableInfo.h"

namespace vhtest {

// Field i is sent when bit i of the mask is set; with a baseline each field
// goes as its difference from the baseline's copy.
class FieldNetworkable : public kelv::sarn::io::INetworkable, public kelv::sarn::io::INetworkableObject {
public:
    using u32 = kelv::sarn::u32;
    using IBase = kelv::sarn::IBase;
    using BitStream = kelv::sarn::io::BitStream;
    using BaseLineData = kelv::sarn::io::BaseLineData;
    static constexpr unsigned c_fields = 8;

    // The count is not kept, so the test owns the object and must keep it alive while others point
    // to it.
    u32 addRef() override { return 1; }
    u32 release() override { return 1; }
    IBase* queryInterface(u32 iid) override
    {
        // The two faces are separate base classes at different addresses, so each id needs its own
        // cast. The object face is answered only when a test switches it on.
        if (iid == kelv::sarn::IID_IBase || iid == kelv::sarn::io::IID_INetworkable)
            return static_cast<kelv::sarn::io::INetworkable*>(this);
        if (iid == kelv::sarn::io::IID_INetworkableObject && objectFace)
            return static_cast<kelv::sarn::io::INetworkableObject*>(this);
        return nullptr;
    }
    bool init(void*) override { return true; }
    unsigned int getGhostStateMask() const override { return ghostMask; }
    // Adds to the bits already in the mask; changed is not cleared here, so it is reported again
    // on the next call.
    void updateStateMask(unsigned int* mask) override { *mask |= changed; }
    void prefetchStateMask() const override {}
    bool getNetUpdate(BitStream& s, BaseLineData* baseline, unsigned int mask, int, bool) override
    {
        // Taken before the position moves on at the end of the update, so it points at this
        // object's own block.
        const std::uint16_t* base = block(baseline);
        s.writeUnsigned(mask & 0xFFu, c_fields);
        // Differences wrap at 16 bits, so a smaller value needs no sign: 5 against a baseline of
        // 10 goes out as 65531, and the reader gets 65531 + 10 = 65541, which wraps back to 5.
        for (unsigned i = 0; i < c_fields; ++i)
            if (mask & (1u << i))
                s.writeUnsigned(static_cast<std::uint16_t>(values[i] - (base ? base[i] : 0)), 16);
        // Pads the update with zeros in pieces of at most 32 bits, so 70 extra bits go as 32, 32
        // and 6.
        for (unsigned left = extraBits; left > 0; left -= left > 32 ? 32 : left)
            s.writeUnsigned(0, left > 32 ? 32 : left);
        // Moves past all eight fields whatever the mask held, so the next object finds its own
        // block at the right place.
        if (baseline)
            baseline->m_position = static_cast<std::uint16_t>(baseline->m_position + c_fields);
        // The error is cleared so that the caller can go on using the stream; the false result is
        // the only sign of it.
        if (s.hasError()) {
            s.clearError();
            return false;
        }
        return true;
    }
    bool setNetUpdate(BitStream& s, float time, bool reset, BaseLineData* baseline, bool) override
    {
        const std::uint16_t* base = block(baseline);
        const unsigned mask = s.readUnsigned(c_fields);
        for (unsigned i = 0; i < c_fields; ++i)
            if (mask & (1u << i))
                values[i] = static_cast<std::uint16_t>(s.readUnsigned(16) + (base ? base[i] : 0));
        // The reader must have the same extraBits as the writer, or whatever follows in the stream
        // is read from the wrong bit.
        for (unsigned left = extraBits; left > 0; left -= left > 32 ? 32 : left)
            s.readUnsigned(left > 32 ? 32 : left);
        if (baseline)
            baseline->m_position = static_cast<std::uint16_t>(baseline->m_position + c_fields);
        lastMask = mask;
        lastTime = time;
        lastReset = reset;
        ++reads;
        return true;
    }
    // Stores all eight values at the current position, so the baseline needs 16 bytes free from
    // there. It moves the position exactly as the two update methods do.
    bool getBaseLine(BaseLineData& baseline) override
    {
        auto* b = reinterpret_cast<std::uint16_t*>(baseline.m_data + 2u * baseline.m_position);
        for (unsigned i = 0; i < c_fields; ++i)
            b[i] = values[i];
        baseline.m_position = static_cast<std::uint16_t>(baseline.m_position + c_fields);
        return true;
    }
    unsigned int getMinimumBitSize() const override { return 0; }
    std::uint16_t getNetworkableId() const override { return id; }
    void setNetworkableId(std::uint16_t newId) override { id = newId; }
    const kelv::sarn::io::INetworkableInfo* getNetworkableInfo() const override { return nullptr; }
    float getBasePriority() const override { return priority; }
    void setNetworkableInfo(kelv::sarn::io::INetworkableInfo*) override {}
    void setBasePriority(float p) override { priority = p; }
    bool getTellsChanges() const override { return false; }
    void ownerChanged() override {}
    kelv::sarn::io::IReplicatedObject* getOwner() const override { return owner; }
    void predict(float) override {}

    std::uint16_t values[c_fields] = {};
    unsigned ghostMask = 0xFF;
    unsigned changed = 0;
    unsigned extraBits = 0;
    bool objectFace = false;
    kelv::sarn::io::IReplicatedObject* owner = nullptr;
    std::uint16_t id = 0;
    float priority = -1.0f;
    unsigned lastMask = 0;
    float lastTime = -1.0f;
    bool lastReset = false;
    int reads = 0;

private:
    // The position counts 16-bit units, not bytes, hence the factor of two. Null means that there
    // is no baseline and fields go as plain values.
    static const std::uint16_t* block(BaseLineData* baseline)
    {
        return baseline ? reinterpret_cast<const std::uint16_t*>(baseline->m_data + 2u * baseline->m_position)
                        : nullptr;
    }
};

// One ghost block read field by field: header, then records whose data start
// with a FieldNetworkable's mask.
struct GhostBlock {
    struct Record {
        unsigned action = 0;
        unsigned networkId = 0;
        // Size of the record's data in bits, the mask included: one field makes 8 + 16 = 24.
        unsigned size = 0;
        unsigned mask = 0;
    };
    std::uint32_t tick = 0;
    unsigned count = 0;
    bool control = false;
    unsigned controlSize = 0;
    std::vector<Record> records;
    // Set only after the last record, so each early return leaves it false while the records read
    // so far are kept.
    bool ok = false;

    static GhostBlock read(const kelv::sarn::io::BitStream& written)
    {
        // Works on its own stream, so the position of the one passed in is not disturbed.
        kelv::sarn::io::BitStream s(4096);
        GhostBlock b;
        if (written.getByteSize() == 0 || !s.set(written.getBuffer(), written.getByteSize()))
            return b;
        s.setMode(kelv::sarn::io::BSRead);
        b.tick = s.readUnsigned(32);
        b.count = s.readUnsigned(8);
        b.control = s.readBool();
        if (b.control) {
            b.controlSize = s.readUnsigned(12);
            // A control part of size zero is valid and has nothing to skip.
            if (b.controlSize && !s.skipBits(b.controlSize))
                return b;
        }
        for (unsigned i = 0; i < b.count; ++i) {
            Record r;
            r.action = s.readUnsigned(2);
            r.networkId = s.readUnsigned(16);
            // Only action 1 carries data; other records end after their 2 + 16 bits.
            if (r.action == 1) {
                s.readBool();
                r.size = s.readUnsigned(11);
                r.mask = s.readUnsigned(FieldNetworkable::c_fields);
                // The mask is already read, so only the rest is skipped: 24 - 8 = 16 bits.
                if (r.size > FieldNetworkable::c_fields && !s.skipBits(r.size - FieldNetworkable::c_fields))
                    return b;
            }
            b.records.push_back(r);
        }
        b.ok = !s.hasError();
        return b;
    }
    std::vector<unsigned> ids() const
    {
        std::vector<unsigned> out;
        for (const Record& r : records)
            out.push_back(r.networkId);
        return out;
    }
};

} // namespace vhtest
