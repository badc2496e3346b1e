#pragma once
// A lexicon read from a table of 16-bit text cells: row 0 names the language
// of each column, column 0 holds the keys, and only the column of the
// language asked for is kept, in one block sized from the file's size table.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "base/Component.h"
#include "base/ILexicon.h"

namespace kelv::sarn::tool {

// Bucket of a key: the lower-cased bytes summed, 10 bits kept after each step.
int calculateHash(const char* key);
// Entry 0 plus entry `column` of the size table at the end of the open file;
// -1 when the table does not fit in the file. The position is kept.
std::int64_t loadLexiconMemory(FILE* file, int columnCount, int column);

class ExcelLexicon : public SimpleComponent<ILexicon, IID_ILexicon> {
public:
    static constexpr int c_bucketCount = 1024;
    static constexpr std::size_t c_cellBufferSize = 16384;
    static constexpr std::size_t c_narrowLimit = 1023;

    bool load(const std::string& path, const std::string& language) override;
    // Reads an open file; name is what the diagnostics call it.
    bool load(FILE* file, const std::string& name, const std::string& language);
    bool getString(const std::string& key, std::wstring& text) const override;
    bool getString(const std::string& key, std::string& text) const override;
    void getUnicodes(std::wstring& characters) const override;
    void releaseData();

    const std::string& getLanguage() const { return m_language; }

private:
    // Offsets into the data block: the key (bytes, zero-terminated) and the
    // text (16-bit little-endian units, 0-terminated).
    struct Element {
        std::size_t key;
        std::size_t text;
    };

    template <class Visit>
    void forEachUnit(std::size_t text, Visit visit) const;

    std::vector<Element> m_buckets[c_bucketCount];
    std::vector<unsigned char> m_data;
    bool m_hasData = false;
    std::string m_language;
};

} // namespace kelv::sarn::tool
