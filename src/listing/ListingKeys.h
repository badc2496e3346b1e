#pragma once
// The listing keys of the five sections, written from the gathered facts
// into the server data store. Values from players and settings are cleaned
// and cut, so that every pair fits one reply chunk.
#include <string>

#include "listing/ListingFacts.h"
#include "listing/ServerData.h"

namespace kelv::matchmaking {

// The longest value a pair carries.
constexpr std::size_t c_maxListingValue = 255;

// Backslashes and control bytes become "_", and the text is cut to the longest value.
std::string cleanListingValue(const std::string& text);

void fillBasicKeys(const ListingFacts& facts, ServerData& store);
void fillInfoKeys(const ListingFacts& facts, ServerData& store);
// Empties the players section first, so that it holds only the players present.
void fillPlayersKeys(const ListingFacts& facts, ServerData& store);
void fillTeamsKeys(const ListingFacts& facts, ServerData& store);
void fillRulesKeys(const ListingFacts& facts, ServerData& store);

} // namespace kelv::matchmaking
