#pragma once
// The localisation texts: the start-up hands it each mod folder's lexicon.
#include <string>

namespace kelv::sarn {

class ILocale {
public:
    virtual ~ILocale() = default;
    virtual bool loadLexicon(const std::string& path, bool replace, bool required) = 0;
};

// Null until the lexicon reader exists.
inline ILocale* locale = nullptr;

} // namespace kelv::sarn
