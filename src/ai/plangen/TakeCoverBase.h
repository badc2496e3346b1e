#pragma once
// What the take-cover plans of soldiers and vehicles share: per bot the
// cover object and the behaviour's cover position, and the danger, a point
// or an object; the two inits the behaviours call; and the test that keeps
// a plan while its danger stays where it was.
#include <cstdint>
#include <vector>

#include "ai/bot/BotMain.h"
#include "ai/knowledge/AIObjectPlugIns.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "ai/knowledge/Information.h"
#include "ai/knowledge/InformationPool.h"
#include "ai/plan/BAPWrappers.h"
#include "ai/plangen/PlanBuilder.h"
#include "ai/plangen/PlanFrame.h"
#include "base/math/Vector.h"

namespace kelv::vh::ai {

template <class Family>
class TakeCoverBase : public Family {
public:
    void init(Bot* bot, const sarn::Pos3& danger, const sarn::Pos3& coverPosition, unsigned cover) override
    {
        if (const int i = store(bot, coverPosition, cover, false); i >= 0) {
            m_dangerPosition[static_cast<std::size_t>(i)] = danger;
            this->markInitiated(bot);
        }
    }
    // Not initiated when the danger does not resolve.
    void init(Bot* bot, unsigned danger, const sarn::Pos3& coverPosition, unsigned cover) override
    {
        const int i = store(bot, coverPosition, cover, true);
        if (i < 0)
            return;
        const auto k = static_cast<std::size_t>(i);
        m_dangerHandle[k] = danger;
        if (Information* record = resolveInformation(danger)) {
            m_dangerPosition[k] = record->getPosition();
            this->markInitiated(bot);
        } else {
            this->unInit(bot);
        }
    }

protected:
    TakeCoverBase()
    {
        m_coverHandle = this->perBot(c_noHandle);
        m_coverPosition = this->perBot(sarn::Pos3());
        m_dangerPosition = this->perBot(sarn::Pos3());
        m_dangerHandle = this->perBot(0u);
        m_dangerIsObject = this->perBot(std::uint8_t{0});
    }

    // The bot's plan is this generator's take-cover plan against the same
    // danger: the same object, moved less than 1 since, or a point less than 3 away.
    bool keepsPlan(BotMain& owner, std::size_t k)
    {
        if (!planframe::holdsOwnPlan(owner, this->m_id))
            return false;
        BAPStatement* root = planframe::rootOf(owner);
        if (root->getId() != BAPSTInfoWrapper ||
            static_cast<BAPInfoWrapper*>(root)->getInfoType() != BAPInfoWrapper::ITTakeCover)
            return false;
        auto* wrapper = static_cast<BAPIWTakeCover*>(root);
        const bool onObject = m_dangerIsObject[k] != 0;
        if (wrapper->m_hasCoverObject != onObject)
            return false;
        if (!onObject)
            return (wrapper->m_position - m_dangerPosition[k]).lengthSqr() < 9.0f;
        Information* now = resolveInformation(m_dangerHandle[k]);
        Information* then = resolveInformation(wrapper->m_coverObject);
        return now && then && now->getAIObject() == then->getAIObject() &&
               (wrapper->m_position - then->getPosition()).lengthSqr() < 1.0f;
    }

    // What the plans read of the vehicle the bot uses.
    struct Mover {
        Information* self = nullptr;
        std::uint64_t look = 0;
        std::uint64_t drive = 0;
        float maxSpeed = 0.0f;
        int vehicle = -1;
        sarn::Pos3 position;
    };
    // False when the record lacks its control or mobile plug-in or template.
    static bool readMover(Bot* bot, Mover& out)
    {
        Information* self = resolveInformation(bot->getCurrentEquipment());
        auto* control = self ? planframe::aiPlugIn<AIObjectControlInfo>(self->getAIObject(), 5) : nullptr;
        auto* mobile = self ? planframe::aiPlugIn<AIObjectMobile>(self->getAIObject(), 2) : nullptr;
        if (self == nullptr || self->getPlugIn(IPKControlInfo) == nullptr || self->getPlugIn(IPKMobile) == nullptr ||
            control == nullptr || control->getTemplate() == nullptr || mobile == nullptr ||
            mobile->getTemplate() == nullptr)
            return false;
        const AITemplateControlInfo& ct = *control->getTemplate();
        out.self = self;
        out.look = planframe::channelBit(ct.m_lookVerticalControl) | planframe::channelBit(ct.m_lookHorizontalControl);
        out.drive = planframe::channelBit(ct.m_driveThrottleControl) | planframe::channelBit(ct.m_driveTurnControl);
        out.maxSpeed = mobile->getTemplate()->m_maxSpeed;
        out.vehicle = mobile->getTemplate()->m_vehicleNumber;
        out.position = self->getPosition();
        return true;
    }
    // Where the danger is now; false for a danger object that is gone.
    bool dangerNow(std::size_t k, sarn::Pos3& at)
    {
        at = m_dangerPosition[k];
        if (m_dangerIsObject[k] == 0)
            return true;
        Information* danger = resolveInformation(m_dangerHandle[k]);
        if (danger)
            at = danger->getPosition();
        return danger != nullptr;
    }

    // The tree under the wrapper that names the danger, handed over; null,
    // with what was built freed, when a part could not be made.
    BotScript* wrapUp(planframe::Builder& b, BAPStatement* body, std::size_t k, const sarn::Pos3& danger)
    {
        BAPStatement* root = nullptr;
        if (body)
            root = m_dangerIsObject[k] != 0
                       ? static_cast<BAPStatement*>(b.make<BAPIWTakeCover>(m_dangerHandle[k], body, this->m_id))
                       : b.make<BAPIWTakeCover>(danger, body, this->m_id);
        if (root == nullptr || b.failed) {
            delete (root ? root : body);
            return nullptr;
        }
        return planframe::handOver(root, this);
    }

    std::vector<unsigned> m_coverHandle;
    std::vector<sarn::Pos3> m_coverPosition;
    std::vector<sarn::Pos3> m_dangerPosition;
    std::vector<unsigned> m_dangerHandle;
    std::vector<std::uint8_t> m_dangerIsObject;

private:
    // The slot of the bot with the cover stored; -1 for a bot past the arrays.
    int store(Bot* bot, const sarn::Pos3& coverPosition, unsigned cover, bool onObject)
    {
        const int i = this->slot(bot);
        if (i >= 0) {
            const auto k = static_cast<std::size_t>(i);
            m_coverHandle[k] = cover;
            m_coverPosition[k] = coverPosition;
            m_dangerIsObject[k] = static_cast<std::uint8_t>(onObject ? 1 : 0);
        }
        return i;
    }
};

} // namespace kelv::vh::ai
