#pragma once
// The object made from an effect bundle template. It runs its drawn lifetime
// out, starts and stops its members on its owner's input, on vehicle
// messages or while it lies within its water band, and counts the emitters
// of a bundle without its own end that are playing.
#include <cstddef>
#include <vector>

#include "base/MemoryPool.h"
#include "world/Bundle.h"

namespace kelv::sarn::world {

class EffectBundleTemplate;

class EffectBundle : public Bundle {
public:
    explicit EffectBundle(EffectBundleTemplate* t);
    ~EffectBundle() override = default;

    // Bundles come from their own pool (initMemory); without it the heap serves.
    static void* operator new(std::size_t size);
    static void operator delete(void* p);
    static void initMemory();
    static inline IMemoryPool* mMemoryPool = nullptr;

    void init() override;
    void handleUpdate(float step, u32 flags) override;
    void handlePlayerInput(IPlayer* player, const io::PlayerInput& input, float step) override;
    void handleMessage(TemplateMessage message, IPlayer* player) override;

    // Applied to this bundle and up through the effect bundles above it, as
    // long as each has no lifetime and no water band of its own.
    void addNumEmittersPlaying();
    void decNumEmittersPlaying();

    const std::vector<u32>& getWorkOnMaterials() const;
    int getNumEmittersPlaying() const { return m_numEmittersPlaying; }
    bool isInWaterBand() const { return m_inWaterBand; }
    // The remaining lifetime in seconds; 0 or less is never counted down.
    float getRemainingLifetime() const { return m_timeToLive; }

private:
    // Only bundles without an end of their own count their emitters.
    bool countsEmitters() const;
    EffectBundle* effectParent() const;
    void updateWaterBand();
    void sendToChildren(TemplateMessage message, IPlayer* player);

    const EffectBundleTemplate* m_effectTemplate;
    bool m_inWaterBand = false;
    int m_numEmittersPlaying = 0;
    float m_timeToLive = 0.0f;
    // Set for a lifetime that started positive: it runs on through 0 until it passes it.
    bool m_countingDown = false;
};

} // namespace kelv::sarn::world
