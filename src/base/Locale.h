#pragma once
// The localised texts of the current language: a list of lexicons asked in
// order, the key itself when none knows it.
#include <list>
#include <string>
#include <vector>

#include "base/ILexicon.h"
#include "base/ILocale.h"

namespace kelv::sarn {

class Locale : public ILocale {
public:
    Locale() = default;
    ~Locale() override;
    Locale(const Locale&) = delete;
    Locale& operator=(const Locale&) = delete;

    // Loads the file for the current language through the registered lexicon
    // class; on success the lexicon goes to the front or the back of the list
    // and, when asked, the path is remembered.
    bool loadLexicon(const std::string& path, bool rememberPath, bool inFront) override;
    std::string getAnsiLocale(const std::string& key) const;
    std::wstring getWideLocale(const std::string& key) const;

    const std::string& getLanguage() const { return m_language; }
    void setLanguage(const std::string& language) { m_language = language; }
    const std::vector<std::string>& getLexiconPaths() const { return m_paths; }
    // Drops every lexicon.
    void clear();

private:
    std::list<tool::ILexicon*> m_lexicons;
    std::vector<std::string> m_paths;
    std::string m_language = "English";
};

} // namespace kelv::sarn
