#pragma once
// Text forms of the world's references in console commands: one word names
// an object ("id" and digits for a grid id), a template or a player; a name
// that matches nothing reads as null, and null writes as NoObject,
// NoObjectTemplate or NoPlayer.
#include <string>
#include <string_view>

#include "base/ConsoleCodec.h"
#include "world/IObject.h"
#include "world/IObjectTemplate.h"
#include "world/IPlayer.h"

namespace kelv::sarn {

template <>
struct ConsoleCodec<world::IObject*> {
    static constexpr std::string_view texts[] = {"IObject*", "world::IObject*"};
    static void read(const std::string& text, world::IObject*& slot);
    static std::string write(world::IObject* const& value);
};

template <>
struct ConsoleCodec<world::IPlayer*> {
    static constexpr std::string_view texts[] = {"IPlayer*"};
    static void read(const std::string& text, world::IPlayer*& slot);
    static std::string write(world::IPlayer* const& value);
};

template <>
struct ConsoleCodec<world::IObjectTemplate*> {
    static constexpr std::string_view texts[] = {"IObjectTemplate*", "world::IObjectTemplate*"};
    static void read(const std::string& text, world::IObjectTemplate*& slot);
    static std::string write(world::IObjectTemplate* const& value);
};

template <>
struct ConsoleCodec<const world::IObjectTemplate*> {
    static constexpr std::string_view texts[] = {"const IObjectTemplate*", "const world::IObjectTemplate*"};
    static void read(const std::string& text, const world::IObjectTemplate*& slot);
    static std::string write(const world::IObjectTemplate* const& value);
};

} // namespace kelv::sarn
