/*
 * Converts object, player and template pointers to and from console text. Objects and templates
 * are read through stream extraction, players by a name lookup in the player manager. Players and
 * templates are written as their names, with a fixed word for null.
 */
#include "world/commands/WorldCodecs.h"

#include <sstream>

#include "world/ObjectUtils.h"
#include "world/player/IPlayerManager.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::sarn {

void ConsoleCodec<world::IObject*>::read(const std::string& text, world::IObject*& slot)
{
    std::istringstream in(text);
    // Starts as null so that the slot never receives an uninitialised pointer.
    world::IObject* object = nullptr;
    in >> object;
    slot = object;
}

std::string ConsoleCodec<world::IObject*>::write(world::IObject* const& value)
{
    std::ostringstream out;
    out << static_cast<const world::IObject*>(value);
    return out.str();
}

void ConsoleCodec<world::IPlayer*>::read(const std::string& text, world::IPlayer*& slot)
{
    // Only the first word counts as the name; the rest of the text is ignored.
    const std::string name = consoleFirstWord(text);
    slot = world::playerManager ? world::playerManager->getPlayerFromName(name) : nullptr;
}

std::string ConsoleCodec<world::IPlayer*>::write(world::IPlayer* const& value)
{
    return value ? value->getName() : std::string("NoPlayer");
}

void ConsoleCodec<const world::IObjectTemplate*>::read(const std::string& text, const world::IObjectTemplate*& slot)
{
    std::istringstream in(text);
    const world::IObjectTemplate* t = nullptr;
    in >> t;
    slot = t;
}

std::string ConsoleCodec<const world::IObjectTemplate*>::write(const world::IObjectTemplate* const& value)
{
    return value ? value->getName() : std::string("NoObjectTemplate");
}

void ConsoleCodec<world::IObjectTemplate*>::read(const std::string& text, world::IObjectTemplate*& slot)
{
    // A reference to a non-const pointer cannot bind to the const codec's slot, so a local takes
    // the result and the const is cast away afterwards.
    const world::IObjectTemplate* t = nullptr;
    ConsoleCodec<const world::IObjectTemplate*>::read(text, t);
    slot = const_cast<world::IObjectTemplate*>(t);
}

std::string ConsoleCodec<world::IObjectTemplate*>::write(world::IObjectTemplate* const& value)
{
    return ConsoleCodec<const world::IObjectTemplate*>::write(value);
}

} // namespace kelv::sarn
