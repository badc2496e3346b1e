/*
 * Loads one language column of a cell table into a single byte block and answers case-insensitive
 * key lookups from it. load sizes the block from the table at the end of the file, appends keys
 * and texts to it and files their offsets in hash buckets; the lookups follow those offsets.
 * Offsets and block are valid only together, so a load starts by emptying both, and a failed one
 * leaves both empty.
 */
#include "tools/ExcelLexicon.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

#include "base/Debug.h"
#include "io/UnixFileSystem.h"

namespace kelv::sarn::tool {

namespace {

bool seekTo(FILE* file, std::int64_t at, int whence)
{
    return fseeko(file, static_cast<off_t>(at), whence) == 0;
}

// Measures by seeking to the end and back, so the caller's read position survives; -1 when a seek
// or tell fails.
std::int64_t fileSize(FILE* file)
{
    const off_t back = ftello(file);
    if (back < 0 || !seekTo(file, 0, SEEK_END))
        return -1;
    const off_t size = ftello(file);
    return seekTo(file, back, SEEK_SET) ? size : -1;
}

bool readU32(FILE* file, std::uint32_t& value)
{
    unsigned char b[4];
    if (std::fread(b, 1, 4, file) != 4)
        return false;
    // Assembled byte by byte as little-endian, whatever the host's order: 01 02 00 00 gives 513.
    value = std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24;
    return true;
}

void refuse(const std::string& name, const std::string& why)
{
    Debug(c_DTWarning) << "Lexicon \"" << name << "\" refused: " << why;
}

} // namespace

// Lower-casing puts keys that differ only in case into the same bucket, which getString relies on
// because it searches just one. "Ab" gives 97 + 98 = 195.
int calculateHash(const char* key)
{
    int sum = 0;
    for (; *key; ++key) {
        const int c = static_cast<signed char>(*key);
        // Bytes from 128 up count as negative; the mask still brings the sum into 0 to 1023, for
        // example -1 to 1023, so it can index the buckets.
        sum = (sum + (c >= 0 ? std::tolower(c) : c)) & (ExcelLexicon::c_bucketCount - 1);
    }
    return sum;
}

// The table holds four bytes per column. With 3 columns in a file of 1000 bytes it starts at 988,
// and the entry of column 2 is at 996.
std::int64_t loadLexiconMemory(FILE* file, int columnCount, int column)
{
    const std::int64_t size = fileSize(file);
    const std::int64_t table = 4 * std::int64_t(columnCount);
    if (size < 0 || columnCount <= 0 || column < 0 || column >= columnCount || table > size)
        return -1;
    const off_t back = ftello(file);
    std::uint32_t first = 0;
    std::uint32_t entry = 0;
    const bool read = seekTo(file, size - table, SEEK_SET) && readU32(file, first) &&
                      seekTo(file, size - table + 4 * std::int64_t(column), SEEK_SET) && readU32(file, entry);
    // The position is put back even after a failed read, because load calls this in the middle of
    // the header row and goes on reading cells from there.
    if (!seekTo(file, back, SEEK_SET) || !read)
        return -1;
    // Added in 64 bits, so two large 32-bit entries cannot wrap round.
    return std::int64_t(first) + entry;
}

bool ExcelLexicon::load(const std::string& path, const std::string& language)
{
    releaseData();
    const int descriptor = sarn::io::UnixFileSystem::openRegularFile(path, O_RDONLY);
    FILE* file = descriptor < 0 ? nullptr : ::fdopen(descriptor, "rb");
    if (file == nullptr) {
        // fdopen takes over the descriptor only when it succeeds; otherwise it must be closed
        // here. After success fclose closes both.
        if (descriptor >= 0)
            ::close(descriptor);
        return false;
    }
    const bool loaded = load(file, path, language);
    std::fclose(file);
    return loaded;
}

bool ExcelLexicon::load(FILE* file, const std::string& name, const std::string& language)
{
    releaseData();
    const std::int64_t size = fileSize(file);
    std::uint32_t rowWord = 0;
    std::uint32_t columnWord = 0;
    if (size < 0 || !readU32(file, rowWord) || !readU32(file, columnWord)) {
        refuse(name, "no row and column counts");
        return false;
    }
    const auto rows = static_cast<std::int32_t>(rowWord);
    const auto columns = static_cast<std::int32_t>(columnWord);
    // The two counts just read take the first 8 bytes.
    std::int64_t position = 8;

    int languageColumn = -1;
    std::int64_t dataSize = 0;
    std::int64_t used = 0;
    std::size_t write = 0;
    std::size_t key = 0;
    bool ok = true;
    bool atEnd = false;
    std::vector<unsigned char> cell;
    cell.reserve(256);

    for (std::int32_t r = 0; r < rows && ok; ++r) {
        // The whole header row has been read by now, so the language has no column. This comes
        // before the end-of-file test so that a header cut short also fails the load.
        if (r == 1 && languageColumn == -1) {
            ok = false;
            break;
        }
        if (atEnd || position >= size)
            break;
        for (std::int32_t c = 0; c < columns && ok; ++c) {
            // The cell whole, in its stored form: one byte a unit in the
            // header row and the key column, two elsewhere.
            const bool narrow = r == 0 || c == 0;
            cell.clear();
            bool complete = false;
            unsigned char unit[2];
            while (std::fread(unit, 1, 2, file) == 2) {
                position += 2;
                cell.push_back(unit[0]);
                if (!narrow)
                    cell.push_back(unit[1]);
                // Counts stored bytes including the terminator, so a narrow cell may have 16384
                // units but a wide one only 8192.
                if (cell.size() > c_cellBufferSize) {
                    refuse(name, "a cell longer than " + std::to_string(c_cellBufferSize) + " bytes");
                    releaseData();
                    return false;
                }
                if (unit[0] == 0 && unit[1] == 0) {
                    complete = true;
                    break;
                }
            }
            // A cell the end cuts short is dropped, and so is everything after it.
            if (!complete) {
                // Rows completed before this point stay loaded; running out of file does not fail
                // the load by itself.
                atEnd = true;
                break;
            }
            bool copy = false;
            if (r == 0) {
                // Leaves out the terminating zero, which is a single byte in a narrow cell.
                const std::string header(cell.begin(), cell.end() - 1);
                // The first matching column wins; later ones with the same name are ignored.
                if (languageColumn == -1 && strcasecmp(header.c_str(), language.c_str()) == 0) {
                    languageColumn = c;
                    dataSize = loadLexiconMemory(file, columns, c);
                    if (dataSize < 0) {
                        refuse(name, "no size table");
                        releaseData();
                        return false;
                    }
                    // Nothing stored can outgrow the bytes of the file.
                    m_data.assign(static_cast<std::size_t>(std::min(dataSize, size)), 0);
                    m_hasData = true;
                    write = 0;
                }
            } else if (c == 0) {
                // Remembers where this row's key starts, since its text may come several columns
                // later.
                key = write;
                copy = true;
            } else if (c == languageColumn) {
                const char* k = reinterpret_cast<const char*>(m_data.data() + key);
                // The key is already in the block with its terminator, so it can be hashed in
                // place. The text offset is the current write position, filled by the copy below;
                // if that copy fails, releaseData drops the entry.
                m_buckets[calculateHash(k)].push_back({key, write});
                copy = true;
            }
            for (std::size_t i = 0; copy && i < cell.size(); ++i) {
                // Key "AB" uses 3 bytes and text "Hi" 6, both with their terminators. The second
                // test guards the block itself, which is smaller than dataSize when the table
                // claims more than the file's length.
                if (++used > dataSize || write >= m_data.size()) {
                    ok = false;
                    break;
                }
                m_data[write++] = cell[i];
            }
        }
    }

    if (used > dataSize)
        Debug(c_DTWarning) << "Lexicon memory failure " << used << " " << dataSize << " in \"" << name << "\"";
    if (!ok) {
        releaseData();
        return false;
    }
    m_language = language;
    return true;
}

// Reads byte pairs instead of casting to a 16-bit type, because a text may start at an odd offset
// after a key. It stops at the zero unit or at the end of the block.
template <class Visit>
void ExcelLexicon::forEachUnit(std::size_t text, Visit visit) const
{
    for (std::size_t at = text; at + 1 < m_data.size(); at += 2) {
        const unsigned unit = unsigned(m_data[at]) | unsigned(m_data[at + 1]) << 8;
        if (unit == 0)
            return;
        visit(unit);
    }
}

bool ExcelLexicon::getString(const std::string& key, std::wstring& text) const
{
    // Different keys can share a bucket, so each candidate is compared in full. Entries keep file
    // order, so the first of several rows with the same key is the one found.
    for (const Element& e : m_buckets[calculateHash(key.c_str())]) {
        if (strcasecmp(reinterpret_cast<const char*>(m_data.data() + e.key), key.c_str()) != 0)
            continue;
        std::wstring found;
        forEachUnit(e.text, [&](unsigned unit) { found += static_cast<wchar_t>(unit); });
        text = std::move(found);
        return true;
    }
    return false;
}

bool ExcelLexicon::getString(const std::string& key, std::string& text) const
{
    std::wstring wide;
    if (!static_cast<const ILexicon*>(this)->getString(key, wide))
        return false;
    // The first call only measures. It gives -1 when a character has no form in the current
    // locale; then, as with a result over 1023 bytes, text is left unchanged.
    const std::size_t needed = std::wcstombs(nullptr, wide.c_str(), 0);
    if (needed == static_cast<std::size_t>(-1) || needed > c_narrowLimit)
        return false;
    std::string converted(needed, '\0');
    std::wcstombs(converted.data(), wide.c_str(), needed);
    text = std::move(converted);
    return true;
}

void ExcelLexicon::getUnicodes(std::wstring& characters) const
{
    std::vector<bool> seen(65536, false);
    std::size_t count = 0;
    for (const std::vector<Element>& bucket : m_buckets)
        for (const Element& e : bucket)
            forEachUnit(e.text, [&](unsigned unit) {
                if (!seen[unit]) {
                    seen[unit] = true;
                    ++count;
                }
            });
    // One place more than the characters found, so the result ends in a zero that counts towards
    // its length: texts "BA" and "A" give 'A', 'B', 0.
    characters.assign(count + 1, L'\0');
    std::size_t at = 0;
    // Walking the units in rising order sorts the result and lists each character once.
    for (unsigned unit = 1; unit < 65536; ++unit)
        if (seen[unit])
            characters[at++] = static_cast<wchar_t>(unit);
}

// The buckets go together with the block, since their offsets would otherwise point into freed
// data.
void ExcelLexicon::releaseData()
{
    for (std::vector<Element>& bucket : m_buckets)
        bucket.clear();
    m_language.clear();
    m_data.clear();
    m_data.shrink_to_fit();
    m_hasData = false;
}

} // namespace kelv::sarn::tool
