#pragma once
// The object made from an emitter template. It runs in cycles: a drawn delay,
// then a drawn lifetime in which it emits at the template's rate, shaped by
// the rate curve, the speed of what it sits on and the game's intensity
// scale; then a new cycle (looping) or its end. Only spawn effects run on a
// server.
#include <cstddef>

#include "base/MemoryPool.h"
#include "base/SmartPtr.h"
#include "base/math/Vector.h"
#include "io/Services.h"
#include "world/templ/SimpleObject.h"

namespace kelv::sarn::world {

class EmitterTemplate;
class ISpriteParticleSystem;

// The cycle clock; every value starts at 0, so the first update ends the
// first cycle at once and a looping emitter draws its real values there.
struct EmitterClock {
    float delayLeft = 0.0f;
    float timeToLive = 0.0f;
    float age = 0.0f;
    float nextEmissionTime = 0.0f;
};

class Emitter : public SimpleObject {
public:
    // While set only spawn-effect emitters run and effect bundles ignore input;
    // the dedicated server sets it when it starts hosting.
    static inline bool mDebugNoParticles = false;

    // Bounds that keep one update finite whatever the template says.
    static constexpr int c_maxEmissionsPerUpdate = 256;
    static constexpr float c_minEmissionInterval = 0.0001f;

    // The game's intensity scale as the start-up object keeps it; 1 while none is installed.
    static inline const float* m_intensityScale = nullptr;

    static void initMemory();
    static void* operator new(std::size_t size);
    static void operator delete(void* p);
    static inline IMemoryPool* mMemoryPool = nullptr;

    explicit Emitter(EmitterTemplate* t);
    ~Emitter() override;

    void init() override;
    void immediateDestroy() override;
    void handleVisualUpdate(float, float) override {}
    void handleUpdate(float dt, u32 flags) override;
    void handleMessage(TemplateMessage message, IPlayer* player) override;

    // Seconds from one emission to the next at the given emitter speed.
    float calcInvItensity(const EmitterTemplate& t, float speed) const;

    const EmitterClock& getClock() const { return m_clock; }
    void setClock(const EmitterClock& clock) { m_clock = clock; }
    // Nothing on the server binds it: emission needs it, so no emitter emits
    // there. Held, so that a template deleted meanwhile stays while it is named.
    void bindChildTemplate(const IObjectTemplate* t) { m_childTemplate = const_cast<IObjectTemplate*>(t); }
    IObject* getParticleSystem() const { return m_particleSystem; }

private:
    struct Frame;
    float emitterSpeed(IObject* root) const;
    void skipBacklog(float speed);
    void emit(Frame& frame);
    // Attaches what was emitted, unless the content does not allow it.
    bool attach(IObject* object);
    void addParticle(Frame& frame, const Vec3& speed, const Pos3& position);
    void takeParticleSystem(IObject* object);

    EmitterTemplate* m_emitterTemplate;
    // Where what it emits is spawned: the context it was made in.
    const io::Services& m_services = io::Services::current();
    float m_viewSide = -1.0f;
    EmitterClock m_clock;
    Pos3 m_lastPosition{0.0f, 0.0f, 0.0f};
    SmartPtr<IObjectTemplate> m_childTemplate;
    // Counted, so that it cannot go before the emitter does.
    IObject* m_particleSystem = nullptr;
    ISpriteParticleSystem* m_particles = nullptr;
    bool m_particlesRemoved = false;
};

} // namespace kelv::sarn::world
