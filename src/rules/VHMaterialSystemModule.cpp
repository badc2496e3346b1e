/*
 * Registers the armour and material manager classes, builds the console commands for materials and
 * damage cells, and lends the armours a pool while the module is open. The commands reach their
 * object through three lookups: the manager itself, its current material and its current cell, the
 * last two by way of the first. Floats set through the material properties, damageMod and setCell
 * pass one finiteness check before they are stored.
 */
#include "rules/VHMaterialSystemModule.h"

#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "base/ClassFactory.h"
#include "base/ConsoleCommandList.h"
#include "base/ConsoleObjects.h"
#include "base/Debug.h"
#include "rules/MaterialManager.h"

namespace kelv::vh::rules {

namespace {

using sarn::cmd::Static;
using u32 = std::uint32_t;

MaterialManager* currentManager()
{
    return dynamic_cast<MaterialManager*>(materialManager);
}

Material* currentMaterial()
{
    // Without a manager there is no material either, so the caller gets null.
    MaterialManager* m = currentManager();
    return m ? m->getMaterialPtr() : nullptr;
}

// Asking for the current cell makes it, as the commands on it expect.
MMCell* currentCell()
{
    MaterialManager* m = currentManager();
    return m ? m->getCreateCell() : nullptr;
}

constexpr sarn::cmd::Target<MaterialManager> managerTarget{"materialManager", &currentManager};
constexpr sarn::cmd::Target<Material> materialTarget{"material", &currentMaterial};
// Reading damageMod resolves this target as well, so even a read can make the cell; getDamageMod
// with two groups goes to the manager instead.
constexpr sarn::cmd::Target<MMCell> cellTarget{"cell", &currentCell};

// A value that is not finite would reach every hit; it is refused.
bool finite(float value, const char* command)
{
    if (std::isfinite(value))
        return true;
    sarn::Debug(sarn::c_DTWarning) << "MaterialManager." << command << ": the value is not finite";
    return false;
}

// The member is a template argument, so both lambdas can use it without capturing anything.
template <float Material::*member>
sarn::cmd::CommandRow materialValue(const char* name)
{
    return sarn::cmd::property<"float">(
        name, Static, materialTarget,
        sarn::cmd::accessors([](Material& m) { return m.*member; },
                             [](Material& m, float value) {
                                 // A refused value leaves the member as it was.
                                 if (finite(value, "material value"))
                                     m.*member = value;
                             }));
}

void setCell(MaterialManager& m, int count, u32 defenceGroup, float mod, const std::string& effect)
{
    // The check comes before either overload, so a refused modifier leaves the effect untouched as
    // well.
    if (!finite(mod, "setCell"))
        return;
    // The count tells whether an effect was given: "setCell 2 0.5" takes the short overload, which
    // passes no effect on, and a third argument takes the long one.
    if (count >= 3)
        m.setCell(defenceGroup, mod, effect);
    else
        m.setCell(defenceGroup, mod);
}

} // namespace

std::list<sarn::ConsoleObject*>& materialModuleCommands()
{
    // Kept for the process: descriptors outlive the module.
    static sarn::cmd::CommandList* list = [] {
        using namespace sarn::cmd;
        using MM = MaterialManager;
        std::vector<CommandRow> rows{
            group("MaterialManager", sarn::fullAccess),
            property<"unsigned int">("material", Static, managerTarget,
                                     accessors(&MM::getMaterial, &MM::setMaterial)),
            property<"int">("materialDefGroup", Static, materialTarget, field(&Material::defGroup)),
            property<"int">("materialAttGroup", Static, materialTarget, field(&Material::attGroup)),
            materialValue<&Material::damage>("materialDamage"),
            materialValue<&Material::friction>("materialFriction"),
            materialValue<&Material::elasticity>("materialElasticity"),
            materialValue<&Material::resistance>("materialResistance"),
            property<"unsigned int">("attGroup", Static, managerTarget, accessors(&MM::getAttGroup, &MM::setAttGroup)),
            property<"unsigned int">("defGroup", Static, managerTarget, accessors(&MM::getDefGroup, &MM::setDefGroup)),
            property<"float">("damageMod", Static, cellTarget,
                              accessors(&MMCell::getDamageMod,
                                        [](MMCell& cell, float mod) {
                                            if (finite(mod, "damageMod"))
                                                cell.setDamageMod(mod);
                                        })),
            method<"float", "unsigned int", "unsigned int">(
                "getDamageMod", Static, managerTarget,
                [](MM& m, u32 attacker, u32 defender) {
                    // The console hands over unsigned groups and the manager takes int, so values
                    // from 2147483648 up arrive negative: 4294967295 becomes -1.
                    return m.getDamageMod(static_cast<int>(attacker), static_cast<int>(defender));
                }),
            method<"void", "std::string", "float">(
                "setEffectTemplate", Static, cellTarget,
                [](MMCell& cell, const std::string& name, float threshold) { cell.setEffectTemplate(name, threshold); },
                defaults(1.0f)),
            custom<"void", "unsigned int", "float", "std::string">("setCell", Static, managerTarget, 2, &setCell),
            method<"void">("dumpMaterialList", Static, managerTarget, [](MM& m) { m.dumpMaterialList(); }),
        };
        return new CommandList(rows);
    }();
    return list->list();
}

void VHMaterialSystemModule::getClassList(std::vector<sarn::ClassRegInfo>& list)
{
    list.push_back({CID_Armor, "kelv.sarn.world.Armor", &Armor::create});
    list.push_back(
        {CID_MaterialManager, "kelv.sarn.world.MaterialManager", &sarn::ClassFactory<MaterialManager>::create});
}

bool VHMaterialSystemModule::init()
{
    // A second module object must not list the commands twice.
    static bool registered = false;
    // The guard covers the commands only; the armour memory and the pool below are handled on each
    // init.
    if (!std::exchange(registered, true))
        sarn::mainConsoleObjects.registerConsoleObjects(materialModuleCommands());
    Armor::initMemory();
    // The pool installed first wins: a second module object finds the pointer set and leaves it
    // alone.
    if (armorMemoryPool == nullptr)
        armorMemoryPool = &m_armorPool;
    return true;
}

bool VHMaterialSystemModule::close()
{
    // Only the module whose own pool is installed clears the pointer. The pool is a member of the
    // module, so a pointer left behind would dangle once the module is destroyed.
    if (armorMemoryPool == &m_armorPool)
        armorMemoryPool = nullptr;
    Armor::closeMemory();
    return true;
}

} // namespace kelv::vh::rules
