/*
 * Translates device enumeration values to words and back. Types, flags, POVs and keys go through
 * name tables searched from the front, while axes and buttons are computed from a prefix and a
 * number. Every reader takes one whitespace-delimited word and always assigns its target, so a
 * caller never keeps a stale value after an unknown name.
 */
#include "io/InputNames.h"

#include <istream>
#include <ostream>
#include <string>

namespace kelv::sarn::io {

namespace {

struct Name {
    const char* text;
    // Wide enough for both the -1 of IDFAll and unsigned 32-bit values, so comparisons need no
    // sign conversion.
    long long value;
};

const Name c_types[] = {
    {"IDTUndefined", IDTUndefined}, {"IDTMouse", IDTMouse}, {"IDTGameController", IDTGameController},
    {"IDTKeyboard", IDTKeyboard},
};

const Name c_flags[] = {
    {"IDFNone", IDFNone}, {"IDFMouse", IDFMouse}, {"IDFKeyboard", IDFKeyboard},
    {"IDFGameController_0", IDFGameController_0}, {"IDFGameController_1", IDFGameController_1},
    {"IDFGameController_2", IDFGameController_2}, {"IDFGameController_3", IDFGameController_3},
    {"IDFGameController_4", IDFGameController_4}, {"IDFGameController_5", IDFGameController_5},
    {"IDFGameController_6", IDFGameController_6}, {"IDFGameController_7", IDFGameController_7},
    {"IDFAll", IDFAll},
};

const Name c_povs[] = {{"IDPOV_0", IDPOV_0}, {"IDPOV_1", IDPOV_1}, {"IDPOV_2", IDPOV_2}};

// The # operator quotes the row's name, so VH_KEY(Tab, 15) becomes the pair "IDKey_Tab" and 15.
#define VH_KEY_NAME(name, value) {"IDKey_" #name, value},
const Name c_keys[] = {VH_INPUT_DEVICE_KEYS(VH_KEY_NAME)};
#undef VH_KEY_NAME

// Matches whole values only. A combination of flags such as 3 equals no row and is written as the
// fallback.
template <std::size_t Count>
std::ostream& writeName(std::ostream& os, const Name (&names)[Count], long long value, const char* fallback)
{
    for (const Name& n : names) {
        if (n.value == value)
            return os << n.text;
    }
    return os << fallback;
}

template <std::size_t Count>
long long findName(const std::string& word, const Name (&names)[Count])
{
    for (const Name& n : names) {
        if (word == n.text)
            return n.value;
    }
    // Zero stands for not found, and is also the value of rows such as IDFNone and IDPOV_0, so
    // callers cannot tell those cases apart.
    return 0;
}

// The number after a prefix such as "IDAxis_", when it is plain decimal
// digits below the limit; -1 otherwise.
int numberedName(const std::string& word, const std::string& prefix, int limit)
{
    // One or two characters must follow the prefix. That bounds the number at 99, so the sum below
    // cannot overflow.
    if (word.size() <= prefix.size() || word.size() > prefix.size() + 2 || word.compare(0, prefix.size(), prefix) != 0)
        return -1;
    const std::string digits = word.substr(prefix.size());
    if (digits.size() == 2 && digits[0] == '0')
        return -1; // "IDAxis_05" is not a name
    int n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return -1;
        n = n * 10 + (c - '0');
    }
    // With limit 16, "IDAxis_12" gives 12 and "IDAxis_16" gives -1.
    return n < limit ? n : -1;
}

std::string readWord(std::istream& is)
{
    // At the end of input the word stays empty, which matches no name, and the extraction itself
    // marks the stream as failed.
    std::string word;
    is >> word;
    return word;
}

} // namespace

std::ostream& operator<<(std::ostream& os, InputDeviceTypes value)
{
    return writeName(os, c_types, value, "IDTUndefined");
}

std::ostream& operator<<(std::ostream& os, InputDeviceFlags value)
{
    return writeName(os, c_flags, value, "IDFNone");
}

std::ostream& operator<<(std::ostream& os, InputDeviceAxes value)
{
    const std::int32_t n = value;
    if (n >= 0 && n <= 15)
        return os << "IDAxis_" << n;
    return os << "None";
}

std::ostream& operator<<(std::ostream& os, InputDeviceButtons value)
{
    const std::uint32_t bits = value;
    // Only a value with exactly one bit set gets a name: 16 is written as IDButton_4, while 0 and
    // 3 are written as None.
    for (unsigned n = 0; n < 32; ++n) {
        if (bits == (1u << n))
            return os << "IDButton_" << n;
    }
    return os << "None";
}

std::ostream& operator<<(std::ostream& os, InputDevicePOVs value)
{
    return writeName(os, c_povs, value, "None");
}

std::ostream& operator<<(std::ostream& os, InputDeviceKeys value)
{
    return writeName(os, c_keys, value, "None");
}

std::istream& operator>>(std::istream& is, InputDeviceTypes& value)
{
    value = static_cast<InputDeviceTypes>(findName(readWord(is), c_types));
    return is;
}

std::istream& operator>>(std::istream& is, InputDeviceFlags& value)
{
    value = static_cast<InputDeviceFlags>(findName(readWord(is), c_flags));
    return is;
}

std::istream& operator>>(std::istream& is, InputDeviceAxes& value)
{
    const int n = numberedName(readWord(is), "IDAxis_", 16);
    // An unknown word becomes axis 0, the same result as "IDAxis_0".
    value = static_cast<InputDeviceAxes>(n < 0 ? 0 : n);
    return is;
}

std::istream& operator>>(std::istream& is, InputDeviceButtons& value)
{
    const int n = numberedName(readWord(is), "IDButton_", 32);
    // The failure test must come before the shift, since shifting by -1 is undefined. "IDButton_4"
    // gives 16, and an unknown word gives 0, which is no button.
    value = static_cast<InputDeviceButtons>(n < 0 ? 0u : (1u << n));
    return is;
}

std::istream& operator>>(std::istream& is, InputDevicePOVs& value)
{
    value = static_cast<InputDevicePOVs>(findName(readWord(is), c_povs));
    return is;
}

std::istream& operator>>(std::istream& is, InputDeviceKeys& value)
{
    const std::string word = readWord(is);
    // The exact spelling is tried first. "IDKey_f5" fails there, has its first seven characters
    // replaced with "IDKey_F", and is then found as 63.
    long long found = findName(word, c_keys);
    // Lower-case "f" is also accepted for the function keys.
    if (found == 0 && word.rfind("IDKey_f", 0) == 0)
        found = findName("IDKey_F" + word.substr(7), c_keys);
    value = static_cast<InputDeviceKeys>(found);
    return is;
}

} // namespace kelv::sarn::io
