/*
 * Plays a networkable whose updates and baselines report success without touching the stream or
 * the data, and whose state masks are empty. What comes in through init, setNetworkableInfo and
 * setBasePriority can be read back from public fields, and calls to ownerChanged are counted.
 */
#pragma once
// A networkable that replicates nothing and keeps what it is given.
#include <cstdint>

#include "base/Component.h"
#include "net/INetworkable.h"
#include "net/INetworkableInfo.h"

namespace vhtest {

class FakeNetworkable
    : public kelv::sarn::SimpleComponent<kelv::sarn::io::INetworkable, kelv::sarn::io::IID_INetworkable> {
public:
    using BitStream = kelv::sarn::io::BitStream;
    using BaseLineData = kelv::sarn::io::BaseLineData;
    using Info = kelv::sarn::io::INetworkableInfo;

    bool init(void* o) override
    {
        // Kept as an untyped address and not used here; a test that casts it back must name the
        // type that was passed in.
        owner = o;
        return true;
    }
    unsigned int getGhostStateMask() const override { return 0; }
    void updateStateMask(unsigned int*) override {}
    void prefetchStateMask() const override {}
    bool getNetUpdate(BitStream&, BaseLineData*, unsigned int, int, bool) override { return true; }
    bool setNetUpdate(BitStream&, float, bool, BaseLineData*, bool) override { return true; }
    bool getBaseLine(BaseLineData&) override { return true; }
    unsigned int getMinimumBitSize() const override { return 0; }
    std::uint16_t getNetworkableId() const override { return 0; }
    // The id is dropped, so getNetworkableId goes on answering 0.
    void setNetworkableId(std::uint16_t) override {}
    const Info* getNetworkableInfo() const override { return info; }
    float getBasePriority() const override { return priority; }
    void setNetworkableInfo(Info* i) override { info = i; }
    void setBasePriority(float p) override { priority = p; }
    bool getTellsChanges() const override { return false; }
    void ownerChanged() override { ++ownerChanges; }

    void* owner = nullptr;
    int ownerChanges = 0;
    Info* info = nullptr;
    float priority = 0.0f;
};

} // namespace vhtest
