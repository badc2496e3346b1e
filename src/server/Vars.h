#pragma once
// The script variable store behind the "Vars" console commands: one list for
// the whole process, names compared case-sensitively.
#include <string>

#include "game/IVarStore.h"

namespace kelv::vh {

class Vars {
public:
    enum Type { c_integer = 0, c_decimal = 1, c_text = 2 };

    // The variable's text (numbers written "%d" or "%f"); an unknown name is
    // added as an empty text variable.
    static std::string get(const std::string& name);
    static std::string getString(const std::string& name, const std::string& defaultText);
    // Stores the text (numeric variables also take the number it starts with);
    // an unknown name is added as a text variable.
    static bool set(const std::string& name, const std::string& value);
    // "name text\n" per variable, sorted by name in byte order.
    static std::string list();
};

// The store as the console commands reach it.
IVarStore& varsAsStore();

} // namespace kelv::vh
