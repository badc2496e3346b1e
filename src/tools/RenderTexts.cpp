/*
 * Turns render values into text and back through small tables of value and name. Writers search by
 * value; readers take one word up to the next blank, search by text and fall back to a value of
 * their own when nothing matches, without marking the stream as failed. The scale filter reader
 * makes an object through the class manager instead. The console functions forward to the same
 * readers, apart from the one for textures.
 */
#include "tools/RenderTexts.h"

#include <strings.h>

#include "base/ClassManager.h"

namespace kelv::sarn::rend {

namespace {

struct Name {
    u32 value;
    const char* text;
};

// The values are single bits from 1 to 32768, so the readers' fallback of 65536 is the next free
// bit and matches no entry.
constexpr Name c_multiSampleModes[] = {
    {1, "MSMNone"},
    {2, "MSM2SamplesMultiSampleLinear"},
    {4, "MSM2SamplesMultiSampleLinearQuinCunx"},
    {8, "MSM2SamplesSuperSampleHorizontalLinear"},
    {16, "MSM2SamplesSuperSampleVerticalLinear"},
    {32, "MSM4SamplesMultiSampleLinear"},
    {64, "MSM4SamplesMultiSampleGaussian"},
    {128, "MSM4SamplesSuperSampleLinear"},
    {256, "MSM4SamplesSuperSampleGaussian"},
    {512, "MSM9SamplesMultiSampleGaussian"},
    {1024, "MSM9SamplesSuperSampleGaussian"},
    {2048, "MSMPrefilterDefault"},
    {4096, "MSMPrefilter_XRGB_1555"},
    {8192, "MSMPrefilter_RGB_565"},
    {16384, "MSMPrefilter_XRBG_8888"},
    {32768, "MSMPrefilter_ARGB_8888"},
};

constexpr Name c_deviceBehaviourModes[] = {
    {1, "DBMHardwareVertexProcessing"},
    {2, "DBMMixedVertexProcessing"},
    {3, "DBMPureDevice"},
    {4, "DBMSoftwareVertexProcessing"},
};

// There is no entry for 11, so it is written as "Unknown format".
constexpr Name c_textureFormats[] = {
    {1, "RGB 888"},  {2, "ARGB 8888"}, {3, "XRGB 8888"}, {4, "ARGB 4444"}, {5, "ARGB 1555"},
    {6, "RGB 565"},  {7, "RGB 555"},   {8, "Alpha 8"},   {9, "Lum 8"},     {10, "Pal 8"},
    {12, "DXT1"},    {13, "DXT2"},     {14, "DXT3"},     {15, "DXT4"},     {16, "DXT5"},
};

template <std::size_t N>
const char* nameOf(const Name (&names)[N], u32 value)
{
    for (const Name& n : names)
        if (n.value == value)
            return n.text;
    // Callers must test for null, since a null text may not be streamed.
    return nullptr;
}

// The value of the word, matched with or without regard to case; false when none.
template <std::size_t N>
bool valueOf(const Name (&names)[N], const std::string& word, bool ignoreCase, u32& value)
{
    for (const Name& n : names)
        if (ignoreCase ? strcasecmp(word.c_str(), n.text) == 0 : word == n.text) {
            value = n.value;
            return true;
        }
    // On a miss value is untouched, so whatever the caller put there beforehand is the fallback.
    return false;
}

// Returns an empty string at the end of the stream; no table entry is empty, so that counts as an
// unknown word.
std::string word(std::istream& is)
{
    std::string w;
    is >> w;
    return w;
}

} // namespace

std::ostream& operator<<(std::ostream& os, MultiSampleMode mode)
{
    if (const char* text = nameOf(c_multiSampleModes, mode))
        os << text;
    return os;
}

std::istream& operator>>(std::istream& is, MultiSampleMode& mode)
{
    u32 value = 65536;
    valueOf(c_multiSampleModes, word(is), false, value);
    mode = MultiSampleMode(value);
    return is;
}

std::ostream& operator<<(std::ostream& os, DeviceBehaviourMode mode)
{
    if (const char* text = nameOf(c_deviceBehaviourModes, mode))
        os << text;
    return os;
}

std::istream& operator>>(std::istream& is, DeviceBehaviourMode& mode)
{
    u32 value = mode;
    valueOf(c_deviceBehaviourModes, word(is), true, value);
    mode = DeviceBehaviourMode(value);
    return is;
}

std::ostream& operator<<(std::ostream& os, TextureFormat format)
{
    const char* text = nameOf(c_textureFormats, format);
    return os << (text ? text : "Unknown format");
}

std::istream& operator>>(std::istream& is, TextureFormat& format)
{
    // Only the names without a blank can arrive as one word.
    u32 value = 1;
    // "DXT3" passes the test and gives 14. "DXT9" passes too but is not in the table, so it ends
    // as 1, like any other word. For "RGB 888" just "RGB" is taken, and "888" stays in the stream.
    const std::string w = word(is);
    if (w.size() == 4 && w.compare(0, 3, "DXT") == 0)
        valueOf(c_textureFormats, w, false, value);
    format = TextureFormat(value);
    return is;
}

std::ostream& operator<<(std::ostream& os, IScaleFilter*)
{
    return os;
}

std::istream& operator>>(std::istream& is, IScaleFilter*& filter)
{
    u32 classId = 0;
    // The word is the last part of the class name; classId is used only when the lookup succeeded.
    const bool known = classManager.getClassID("kelv.sarn.rend.ScaleFilter." + word(is), classId);
    filter = known ? static_cast<IScaleFilter*>(classManager.createInstance(classId, IID_IScaleFilter, nullptr))
                   : nullptr;
    return is;
}

std::ostream& operator<<(std::ostream& os, ITexture*)
{
    return os;
}

std::istream& operator>>(std::istream& is, ITexture*&)
{
    return is;
}

void beginTextureDebuggerList(std::string, std::string) {}
void addTextureDebuggerList(ITexture*) {}
void endTextureDebuggerList() {}

} // namespace kelv::sarn::rend

namespace kelv::sarn::console {

std::istream& operator>>(std::istream& is, rend::MultiSampleMode& mode)
{
    // The qualified call is needed: with a plain is >> mode, this function and the one in rend,
    // found through the argument's namespace, would be ambiguous.
    return rend::operator>>(is, mode);
}

std::istream& operator>>(std::istream& is, rend::DeviceBehaviourMode& mode)
{
    return rend::operator>>(is, mode);
}

std::istream& operator>>(std::istream& is, rend::TextureFormat& format)
{
    return rend::operator>>(is, format);
}

std::istream& operator>>(std::istream& is, rend::IScaleFilter*& filter)
{
    return rend::operator>>(is, filter);
}

std::istream& operator>>(std::istream& is, rend::ITexture*& texture)
{
    std::string w;
    is >> w;
    // The word is dropped but consumed, so the next read starts behind it.
    texture = nullptr;
    return is;
}

} // namespace kelv::sarn::console
