#pragma once
// What the vehicle plans read of the bot's vehicle beyond the common
// equipment values (its motion and control templates, its physical radius,
// its look channels), the look ahead beside a drive and the root wrapper's
// hand-over.
#include <cstdint>

#include "ai/plangen/PlanBuilder.h"

namespace kelv::vh::ai {

class AITemplateControlInfo;
class AITemplateMobile;
class BotMain;
class Information;

namespace planframe {

// The bot core's bot when the generator is initiated for it; else null,
// with the frame's answer (none, and the bot's plan dropped).
BotMain* initiatedOwner(PlanGenerator& generator, Bot* bot, BotScript*& answer);

// Null when the record, its AI object or the plug-in is missing.
const AITemplateMobile* mobileTemplateOf(Information* record);
const AITemplateControlInfo* controlTemplateOf(Information* record);
// The radius of the record's physical plug-in; 0 without one.
float radiusOf(Information* record);
// The look channels as a mask.
std::uint64_t lookControlsOf(const AITemplateControlInfo& t);
// The view turns on a channel of its own, not with the steering.
bool separateLook(const AITemplateControlInfo& t);

// The look along the facing, 5 degrees of tolerance, never ending by itself.
BAPStatement* lookAhead(Builder& b, Bot* bot, const AITemplateControlInfo& controls);
// The move alone, or beside that look when the view turns on its own
// channel: the pair ends as soon as either ends.
BAPStatement* withLookAhead(Builder& b, Bot* bot, BAPStatement* move, const AITemplateControlInfo& controls);

// The tree under its root wrapper, handed over; null, with all of it freed,
// when any part could not be made.
template <class Wrapper, class Key>
BotScript* wrapped(Builder& b, const Key& key, BAPStatement* body, PlanGenerator* generator)
{
    auto* root = body ? b.make<Wrapper>(key, body, b.id) : nullptr;
    if (root == nullptr || b.failed) {
        if (root)
            delete root;
        else
            delete body;
        return nullptr;
    }
    return handOver(root, generator);
}

} // namespace planframe

} // namespace kelv::vh::ai
