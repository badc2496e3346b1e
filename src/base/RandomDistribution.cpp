/*
 * Draws values from a configured distribution and converts its settings to and from text. A draw
 * advances the caller's generator, not the one stored with the settings. Reading isolates the kind
 * field first, then takes the remaining fields in order straight into the target, so a failure
 * part way leaves the earlier fields changed.
 */
#include "base/RandomDistribution.h"

#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>

namespace kelv::sarn {

namespace {

// Indexed by the enum's values in both directions, so the order must match ContRandDist.
constexpr const char* c_kindNames[] = {"CRD_NONE", "CRD_UNIFORM", "CRD_EXPONENTIAL", "CRD_NORMAL"};

ContRandDist kindFromWord(const std::string& word)
{
    for (int k = 0; k < 4; ++k)
        if (word == c_kindNames[k])
            return static_cast<ContRandDist>(k);
    return CRD_NONE;
}

// A finite float; the target changes only when one was read.
bool readFinite(std::istream& is, float& target)
{
    float value = 0.0f;
    if (!(is >> value))
        return false;
    if (!std::isfinite(value)) {
        // The extraction itself succeeded, so the failure has to be set by hand for the caller to
        // see it.
        is.setstate(std::ios::failbit);
        return false;
    }
    target = value;
    return true;
}

bool skipSeparator(std::istream& is)
{
    char separator = 0;
    return static_cast<bool>(is >> separator);
}

} // namespace

float RandomDistribution::getValue(Random& g) const
{
    const float x = g.getContinuousRandom(type, a, b);
    if (!randomSign)
        return x;
    return g.getUniform() <= 0.5f ? -x : x;
}

std::ostream& operator<<(std::ostream& os, ContRandDist kind)
{
    const int k = static_cast<int>(kind);
    return os << c_kindNames[k >= 0 && k < 4 ? k : 0];
}

std::istream& operator>>(std::istream& is, ContRandDist& kind)
{
    std::string word;
    is >> word;
    // Assigned even when no word could be read: the empty word matches no name and gives CRD_NONE.
    kind = kindFromWord(word);
    return is;
}

std::ostream& operator<<(std::ostream& os, const RandomDistribution& d)
{
    return os << d.type << '/' << d.a << '/' << d.b << '/' << (d.randomSign ? '1' : '0');
}

std::istream& operator>>(std::istream& is, RandomDistribution& d)
{
    // The kind field: up to the first "/", at most 63 characters. A longer
    // field leaves the stream failed, so the other fields keep their values.
    constexpr int c_maxKindField = 63;
    std::string field;
    bool separated = false;
    while (static_cast<int>(field.size()) < c_maxKindField) {
        const int c = is.get();
        if (c == std::char_traits<char>::eof())
            break;
        if (c == '/') {
            separated = true;
            break;
        }
        field.push_back(static_cast<char>(c));
    }
    // After 63 characters the loop ends without looking at the next one, which may still be the
    // separator.
    if (!separated && is.peek() == '/') {
        is.get(); // exactly 63 characters before the separator
        separated = true;
    }
    // A stream of its own drops blanks around the word and keeps an empty kind field from failing
    // the outer stream.
    std::istringstream word(field);
    word >> d.type;
    if (!separated) {
        is.setstate(std::ios::failbit);
        return is;
    }

    // Read into a local because a failed bool extraction still stores a value.
    // "CRD_UNIFORM/0.5/x/1" sets the kind and a, then stops with b and randomSign untouched.
    bool flag = false;
    if (readFinite(is, d.a) && skipSeparator(is) && readFinite(is, d.b) && skipSeparator(is) && (is >> flag))
        d.randomSign = flag;
    return is;
}

void ConsoleCodec<RandomDistribution>::read(const std::string& text, RandomDistribution& slot)
{
    std::istringstream in(text);
    in >> slot;
}

std::string ConsoleCodec<RandomDistribution>::write(const RandomDistribution& value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

} // namespace kelv::sarn
