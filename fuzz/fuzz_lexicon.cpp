// Loads a lexicon from arbitrary bytes, as from a damaged lexicon file: the
// load must refuse or succeed without reading outside the data, and every
// lookup on what it kept must stay inside the lexicon's block.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "tools/ExcelLexicon.h"

using namespace kelv::sarn;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    // The first byte picks the language, the rest is the file.
    static const char* const languages[] = {"English", "German", "Keys", "x"};
    const std::string language = languages[data[0] % 4];
    FILE* file = fmemopen(const_cast<std::uint8_t*>(data + 1), size - 1, "rb");
    if (file == nullptr)
        return 0;
    tool::ExcelLexicon lexicon;
    if (lexicon.load(file, "fuzz.dat", language)) {
        std::wstring wide;
        std::string narrow;
        for (const char* key : {"Quit", "quit", "HUD_Ammo", "", "a"}) {
            lexicon.getString(key, wide);
            lexicon.getString(key, narrow);
        }
        lexicon.getUnicodes(wide);
    }
    std::fclose(file);
    return 0;
}
