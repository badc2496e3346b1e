/*
 * Answers text lookups from an ordered list of lexicons, where the first one that knows the key
 * wins, so loading in front overrides earlier texts. The list owns one reference to each lexicon,
 * taken over from createInstance and given back in clear().
 */
#include "base/Locale.h"

#include "base/ClassManager.h"

namespace kelv::sarn {

Locale::~Locale()
{
    clear();
}

void Locale::clear()
{
    for (tool::ILexicon* lexicon : m_lexicons)
        lexicon->release();
    m_lexicons.clear();
}

bool Locale::loadLexicon(const std::string& path, bool rememberPath, bool inFront)
{
    auto* lexicon =
        static_cast<tool::ILexicon*>(classManager.createInstance(tool::CID_ExcelLexicon, tool::IID_ILexicon, nullptr));
    if (lexicon == nullptr)
        return false;
    // A lexicon that fails to load never enters the list, so its reference is released here.
    if (!lexicon->load(path, m_language)) {
        lexicon->release();
        return false;
    }
    if (inFront)
        m_lexicons.push_front(lexicon);
    else
        m_lexicons.push_back(lexicon);
    if (rememberPath)
        m_paths.push_back(path);
    return true;
}

std::string Locale::getAnsiLocale(const std::string& key) const
{
    std::string text;
    for (const tool::ILexicon* lexicon : m_lexicons)
        if (lexicon->getString(key, text))
            return text;
    return key;
}

std::wstring Locale::getWideLocale(const std::string& key) const
{
    std::wstring text;
    for (const tool::ILexicon* lexicon : m_lexicons)
        if (lexicon->getString(key, text))
            return text;
    // Widened through unsigned char so that a byte such as 0xE9 becomes 0x00E9 instead of being
    // sign-extended where char is signed.
    for (char c : key)
        text += static_cast<wchar_t>(static_cast<unsigned char>(c));
    return text;
}

} // namespace kelv::sarn
