#pragma once
// A table of localised texts by key for one language. The locale asks its
// lexicons in turn; the tools library provides the one implementation.
#include <string>

#include "base/BaseIds.h"
#include "base/IBase.h"

namespace kelv::sarn::tool {

class ILexicon : public IBase {
public:
    // The file and the language whose column is kept; false leaves the lexicon empty.
    virtual bool load(const std::string& path, const std::string& language) = 0;
    // Keys are matched without regard to case; false leaves the text unchanged.
    virtual bool getString(const std::string& key, std::wstring& text) const = 0;
    virtual bool getString(const std::string& key, std::string& text) const = 0;
    // Every character the texts use, in increasing order, then one 0.
    virtual void getUnicodes(std::wstring& characters) const = 0;
};

} // namespace kelv::sarn::tool
