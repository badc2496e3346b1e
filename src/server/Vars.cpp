/*
 * Keeps named script variables in one process-wide list, searched from the front by exact name.
 * Reading an unknown name adds it just as writing does, so a plain get can lengthen what list
 * prints. varsAsStore wraps the static functions in an object for callers that work with the
 * interface.
 */
#include "server/Vars.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "base/Debug.h"

namespace kelv::vh {

namespace {

struct Variable {
    std::string name;
    Vars::Type type;
    double value;
    std::string text;
};

// Built on first use, so it is ready even for a call made during static initialisation.
std::vector<Variable>& store()
{
    static std::vector<Variable> s;
    return s;
}

// The pointer leads into the vector, so it holds only until the next variable is added.
Variable* find(const std::string& name)
{
    for (Variable& v : store())
        if (v.name == name)
            return &v;
    return nullptr;
}

void refreshText(Variable& v)
{
    if (v.type == Vars::c_integer)
        v.text = sarn::formatString("%d", static_cast<int>(v.value));
    else if (v.type == Vars::c_decimal)
        v.text = sarn::formatString("%f", v.value);
}

} // namespace

std::string Vars::get(const std::string& name)
{
    return getString(name, std::string());
}

std::string Vars::getString(const std::string& name, const std::string& defaultText)
{
    Variable* v = find(name);
    if (!v) {
        // The default is stored too: after getString("a", "1"), a later getString("a", "2") still
        // returns "1".
        store().push_back(Variable{name, c_text, 0.0, defaultText});
        return defaultText;
    }
    refreshText(*v);
    return v->text;
}

bool Vars::set(const std::string& name, const std::string& value)
{
    Variable* v = find(name);
    if (!v) {
        store().push_back(Variable{name, c_text, 0.0, value});
        return true;
    }
    v->text = value;
    if (v->type == c_integer)
        v->value = static_cast<double>(std::strtol(value.c_str(), nullptr, 10));
    else if (v->type == c_decimal)
        v->value = std::strtod(value.c_str(), nullptr);
    return true;
}

std::string Vars::list()
{
    std::vector<Variable*> sorted;
    for (Variable& v : store())
        sorted.push_back(&v);
    // Only the pointers are sorted and the store keeps its insertion order; "B" comes before "a".
    std::sort(sorted.begin(), sorted.end(), [](const Variable* a, const Variable* b) { return a->name < b->name; });
    std::string out;
    for (Variable* v : sorted) {
        refreshText(*v);
        out += v->name + " " + v->text + "\n";
    }
    return out;
}

IVarStore& varsAsStore()
{
    struct Store final : IVarStore {
        std::string get(const std::string& name) override { return Vars::get(name); }
        void set(const std::string& name, const std::string& value) override { Vars::set(name, value); }
        std::string list() override { return Vars::list(); }
    };
    static Store store;
    return store;
}

} // namespace kelv::vh
