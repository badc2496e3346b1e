#pragma once
// Gathers the listing facts from the running game: the game object and its
// server face, the player and score managers, and the start-up's settings.
#include "listing/ListingFacts.h"

namespace kelv::vh {
class ISetup;
}

namespace kelv::matchmaking {

ListingFacts gatherGameListingFacts(vh::ISetup& setup, float averageFps);

} // namespace kelv::matchmaking
