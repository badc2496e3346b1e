#include "iocommands/InputCodecs.h"

#include <sstream>

#include "io/InputNames.h"

namespace kelv::sarn {

template <class E>
bool ConsoleInputCodec<E>::read(const std::string& text, E& slot)
{
    const std::string word = consoleFirstWord(text);
    if (word.empty())
        return false;
    std::istringstream in(word);
    E value{};
    in >> value;
    // No key has code 0: the name reader's 0 means the word is no key name.
    if constexpr (std::is_same_v<E, io::InputDeviceKeys>)
        if (value == 0)
            value = static_cast<E>(255);
    slot = value;
    return true;
}

template <class E>
std::string ConsoleInputCodec<E>::write(const E& value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

template struct ConsoleInputCodec<io::InputDeviceFlags>;
template struct ConsoleInputCodec<io::InputDeviceAxes>;
template struct ConsoleInputCodec<io::InputDeviceButtons>;
template struct ConsoleInputCodec<io::InputDeviceKeys>;

} // namespace kelv::sarn
