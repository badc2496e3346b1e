#include "ai/framework/AIServices.h"

#include "ai/framework/GameLink.h"
#include "io/Clock.h"

namespace kelv::vh::ai {

AIServices& AIServices::process()
{
    static GameLink game;
    static AIServices services{&sarn::io::systemClock(), &game};
    return services;
}

} // namespace kelv::vh::ai
