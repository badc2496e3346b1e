#pragma once
// The networkable of a world object whose update is its table of fields:
// the mask, then each masked field in table order, written and read by the
// field codec. The class gives its table, its record step, what a received
// update does to its owner and, where its wire has a part no table row says,
// a hook for just that part; every hook has a neutral default here, which a
// class hides with its own of the same name.
#include <cstdint>

#include "base/Debug.h"
#include "net/BaseLineData.h"
#include "net/BitStream.h"
#include "replication/FieldCodec.h"
#include "replication/HistoryNetworkable.h"
#include "replication/NetworkableField.h"
#include "replication/NetworkableFields.h"

namespace kelv::sarn::world {

template <class Derived, class Entry>
class FieldNetworkable : public HistoryNetworkable<Entry> {
public:
    static constexpr unsigned c_ghostMask = 0xFFFFFFFFu;
    // Whether updates are coded against the baseline block at the cursor.
    static constexpr bool c_relativeToBaseLine = false;
    static constexpr std::uint16_t c_baseLineUnits = 0;
    static constexpr std::uint16_t c_lastBaseLineStart = 0;
    static constexpr const char* c_readError = "error reading data";

    unsigned int getGhostStateMask() const override { return Derived::c_ghostMask; }
    unsigned int getMinimumBitSize() const override { return Derived::c_minimumBits; }
    void predict(float) override {}

    bool getNetUpdate(io::BitStream& stream, io::BaseLineData* baseline, unsigned int mask, int,
                      bool fullPrecision) override
    {
        Derived& self = static_cast<Derived&>(*this);
        if (!this->m_history || !self.writable(stream, mask))
            return false;
        const unsigned char* block = blockOf(baseline);
        if (Derived::c_relativeToBaseLine && baseline && !block)
            return false;
        this->m_startBit = stream.getBitPosition();
        const Entry& e = this->newest();
        mask = self.sendMask(mask & maskBitsOf());
        stream.writeUnsigned(mask, Derived::c_maskBits);
        self.writeHeader(stream, e, mask);
        if (!fieldcodec::write<Derived>(stream, self, Derived::fields(), e, mask, context(baseline, block, fullPrecision)))
            return false;
        return self.finishWrite(stream);
    }

    bool setNetUpdate(io::BitStream& stream, float time, bool reset, io::BaseLineData* baseline,
                      bool fullPrecision) override
    {
        Derived& self = static_cast<Derived&>(*this);
        if (!this->m_history || !self.readable())
            return false;
        this->m_startBit = stream.getBitPosition();
        const unsigned mask = stream.readUnsigned(Derived::c_maskBits);
        if (!self.readHeader(stream, mask, reset, baseline))
            return false;
        const bool restart = self.restartOf(reset);
        Entry& e = this->pushHistory(this->m_history, restart);
        if constexpr (requires { e.time; })
            e.time = time;
        self.startEntry(e);
        const unsigned char* block = blockOf(baseline);
        if (Derived::c_relativeToBaseLine && baseline && !block) {
            Debug(c_DTWarning) << Derived::c_readError;
            return false;
        }
        if (!fieldcodec::read<Derived>(stream, self, Derived::fields(), e, mask, context(baseline, block, fullPrecision)))
            return false;
        self.afterRead(stream, e);
        // A peer's data: the entry read so far stays, nothing is applied.
        if (!endRead(stream, Derived::c_readError))
            return false;
        self.apply(e, mask, restart);
        return true;
    }

protected:
    ~FieldNetworkable() override = default;

    // The hooks' defaults.
    bool writable(io::BitStream&, unsigned) const { return true; }
    unsigned sendMask(unsigned mask) const { return mask; }
    void writeHeader(io::BitStream&, const Entry&, unsigned) const {}
    bool finishWrite(io::BitStream& stream) { return endWrite(stream); }
    bool readable() const { return true; }
    bool readHeader(io::BitStream&, unsigned, bool&, const io::BaseLineData*) { return true; }
    bool restartOf(bool reset) { return this->takeReset(reset); }
    void startEntry(Entry&) {}
    void afterRead(io::BitStream&, Entry&) {}

    // Marks the bits of the fields that differ between the two records.
    static void markChanges(const Entry& cur, const Entry& prev, unsigned* mask)
    {
        fieldcodec::markChanges<Derived>(Derived::fields(), cur, prev, mask);
    }
    // The block at the baseline's cursor, null when none fits or the class
    // codes no update against it.
    static unsigned char* blockOf(io::BaseLineData* baseline)
    {
        if (!Derived::c_relativeToBaseLine || !baseline || baseline->m_position > Derived::c_lastBaseLineStart)
            return nullptr;
        return baseline->m_data + 2u * baseline->m_position;
    }

private:
    static constexpr unsigned maskBitsOf()
    {
        return Derived::c_maskBits >= 32 ? 0xFFFFFFFFu : (1u << Derived::c_maskBits) - 1u;
    }
    static fieldcodec::Context context(io::BaseLineData* baseline, const unsigned char* block, bool fullPrecision)
    {
        return {block, Derived::c_relativeToBaseLine ? baseline : nullptr, Derived::c_baseLineUnits, fullPrecision};
    }
};

} // namespace kelv::sarn::world
