// The pool of the records bots keep of what they have spotted.
#include "ai/core/Bot.h"

namespace kelv::vh::ai {

MemoryPool BotSpottedObject::s_pool(sizeof(BotSpottedObject), 64);

} // namespace kelv::vh::ai
