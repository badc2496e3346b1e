/*
 * Turns a pair of materials into a damage factor and an impact effect, and answers the contact
 * values of single materials. Setters create materials and cells in ordered maps, which own them;
 * small indexes and groups are also entered as pointers in flat arrays, and their lookups read the
 * arrays alone. A hit goes from the two materials to the attacker's attack group and the
 * defender's defence group, and from there to the cell. The dump walks the maps to write script
 * commands.
 */
#include "rules/MaterialManager.h"

#include <algorithm>
#include <bit>
#include <cstdio>

#include "io/InstallationPath.h"

namespace kelv::vh::rules {

namespace {

std::string line(const char* format, long long number)
{
    char text[96];
    std::snprintf(text, sizeof text, format, number);
    return text;
}

std::string line(const char* format, double value)
{
    // Even the largest float fits: a sign, 39 digits, a point and six decimals make 47 characters,
    // after at most 35 for the command name and its space.
    char text[96];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string cellLine(long long group, double mod)
{
    char text[96];
    std::snprintf(text, sizeof text, "MaterialManager.setCell %lld %f\n", group, mod);
    return text;
}

std::string effectLine(const std::string& name, double threshold)
{
    char text[64];
    std::snprintf(text, sizeof text, " %f\n", threshold);
    return "MaterialManager.setEffectTemplate " + name + text;
}

// Groups travel as signed numbers, so none is written as -1.
long long signedGroup(std::uint32_t group)
{
    return static_cast<std::int32_t>(group);
}

} // namespace

// An existing material keeps its values. The array may hold its address because map nodes do not
// move. On an empty array, index 5 grows it to 6 entries with 0 to 4 null, which find reads as
// missing.
Material& MaterialManager::Table::make(u32 index)
{
    Material& material = materials.try_emplace(index).first->second;
    if (index < c_denseMaterials) {
        if (index >= denseMaterials.size())
            denseMaterials.resize(index + 1, nullptr);
        denseMaterials[index] = &material;
    }
    return material;
}

Material* MaterialManager::Table::findInMap(u32 index) const
{
    auto it = materials.find(index);
    return it == materials.end() ? nullptr : const_cast<Material*>(&it->second);
}

MMCell* MaterialManager::Table::makeCell(u32 attackGroup, u32 defenceGroup)
{
    // Checked before cells[attackGroup], which would otherwise leave an empty row behind.
    if (attackGroup == c_noMaterial || defenceGroup == c_noMaterial)
        return nullptr;
    auto [it, made] = cells[attackGroup].try_emplace(defenceGroup);
    if (made)
        indexCell(attackGroup, defenceGroup, &it->second);
    return &it->second;
}

// Larger groups stay in the maps alone, the same split findCell makes. On an empty array, groups 5
// and 9 give 8 rows by 16 columns, and the cell lands at 5 * 16 + 9 = 89.
void MaterialManager::Table::indexCell(u32 attackGroup, u32 defenceGroup, MMCell* cell)
{
    if (attackGroup >= c_denseGroups || defenceGroup >= c_denseGroups)
        return;
    if (attackGroup >= denseRows || defenceGroup >= denseColumns) {
        // Grown in powers of two, and filled again from the maps.
        const u32 rows = std::max(denseRows, std::bit_ceil(attackGroup + 1));
        const u32 columns = std::max(denseColumns, std::bit_ceil(defenceGroup + 1));
        // A new column count shifts the offsets of existing cells, so they are placed afresh
        // instead of copied across.
        std::vector<MMCell*> grown(std::size_t(rows) * columns, nullptr);
        for (auto& [attack, row] : cells) {
            if (attack >= rows)
                break;
            for (auto& [defence, each] : row) {
                if (defence >= columns)
                    break;
                grown[std::size_t(attack) * columns + defence] = &each;
            }
        }
        denseCells = std::move(grown);
        denseRows = rows;
        denseColumns = columns;
    }
    denseCells[std::size_t(attackGroup) * denseColumns + defenceGroup] = cell;
}

MMCell* MaterialManager::Table::findCellInMap(u32 attackGroup, u32 defenceGroup) const
{
    if (attackGroup == c_noMaterial || defenceGroup == c_noMaterial)
        return nullptr;
    // Uses find, not operator[], so that a lookup never adds a row.
    auto row = cells.find(attackGroup);
    if (row == cells.end())
        return nullptr;
    auto cell = row->second.find(defenceGroup);
    return cell == row->second.end() ? nullptr : const_cast<MMCell*>(&cell->second);
}

void MaterialManager::setMaterial(u32 index)
{
    m_table.make(index);
    m_material = index;
}

Material* MaterialManager::getMaterialPtr(u32 index)
{
    return m_table.find(index);
}

MMCell* MaterialManager::getCreateCell(u32 attackGroup, u32 defenceGroup)
{
    return m_table.makeCell(attackGroup, defenceGroup);
}

MMCell* MaterialManager::getCell(u32 attackGroup, u32 defenceGroup)
{
    return m_table.findCell(attackGroup, defenceGroup);
}

// The default factor applies only without a cell. A cell just created answers 1.0, so adding one
// for its effect alone also changes the damage.
float MaterialManager::getDamageMod(int attacker, int defender)
{
    const MMCell* cell = m_table.cellOf(attacker, defender);
    return cell ? cell->getDamageMod() : m_defaultDamageMod;
}

const sarn::world::IObjectTemplate* MaterialManager::getEffectTemplate(int attacker, int defender, float speed)
{
    const MMCell* cell = m_table.cellOf(attacker, defender);
    return cell ? cell->getEffectTemplate(speed) : nullptr;
}

// The fallback is reached only when material 0 is missing too. A material that exists answers its
// own field, so a new one gives resistance 0.01, not the 1.0 passed below.
float MaterialManager::valueOf(int material, float Material::*value, float fallback) const
{
    const Material* m = m_table.lookup(material);
    return m ? m->*value : fallback;
}

float MaterialManager::getDamageForMaterial(int material)
{
    return valueOf(material, &Material::damage, 0.0f);
}

float MaterialManager::getFrictionForMaterial(int material)
{
    return valueOf(material, &Material::friction, 1.0f);
}

float MaterialManager::getElasticityForMaterial(int material)
{
    return valueOf(material, &Material::elasticity, 1.0f);
}

float MaterialManager::getResistanceForMaterial(int material)
{
    return valueOf(material, &Material::resistance, 1.0f);
}

void MaterialManager::setCell(u32 defenceGroup, float damageMod)
{
    if (MMCell* cell = m_attGroup == c_noMaterial ? nullptr : getCreateCell(m_attGroup, defenceGroup))
        cell->setDamageMod(damageMod);
}

// The effect goes in at threshold 1.0, the top of the clamped speed range. Another call for the
// same cell replaces the factor but keeps an effect already stored at 1.0.
void MaterialManager::setCell(u32 defenceGroup, float damageMod, const std::string& effectTemplate)
{
    if (MMCell* cell = m_attGroup == c_noMaterial ? nullptr : getCreateCell(m_attGroup, defenceGroup)) {
        cell->setDamageMod(damageMod);
        cell->setEffectTemplate(effectTemplate, 1.0f);
    }
}

// The lines that select a material or an attack group come first, because the lines after them do
// not name it.
std::string MaterialManager::materialListScript() const
{
    std::string text;
    for (const auto& [index, m] : m_table.materials) {
        text += line("MaterialManager.material %lld\n", signedGroup(index));
        text += line("MaterialManager.materialDefGroup %lld\n", static_cast<long long>(m.defGroup));
        text += line("MaterialManager.materialAttGroup %lld\n", static_cast<long long>(m.attGroup));
        text += line("MaterialManager.materialDamage %f\n", double{m.damage});
        text += line("MaterialManager.materialFriction %f\n", double{m.friction});
        text += line("MaterialManager.materialElasticity %f\n", double{m.elasticity});
        text += line("MaterialManager.materialResistance %f\n", double{m.resistance});
    }
    for (const auto& [attack, row] : m_table.cells) {
        text += line("MaterialManager.attGroup %lld\n", signedGroup(attack));
        for (const auto& [defence, cell] : row) {
            // The effect lines attach to the current defence group, which setCell leaves.
            text += line("MaterialManager.defGroup %lld\n", signedGroup(defence));
            text += cellLine(signedGroup(defence), double{cell.getDamageMod()});
            for (const auto& [threshold, name] : cell.getEffects())
                text += effectLine(name, double{threshold});
        }
    }
    return text;
}

bool MaterialManager::dumpMaterialList() const
{
    return sarn::io::writeScriptFile("Logs/materialList.con", "MaterialManager.dumpMaterialList",
                                     materialListScript());
}

IMaterialManager* setMaterialManager(sarn::u32 classId, sarn::ClassManager& registry)
{
    // The old manager goes first and the pointer is cleared, so a failed creation leaves null
    // rather than a released object.
    if (materialManager)
        materialManager->release();
    materialManager = nullptr;
    if (sarn::IBase* made = registry.createInstance(classId, IID_IMaterialManager, nullptr))
        materialManager = static_cast<IMaterialManager*>(made);
    return materialManager;
}

} // namespace kelv::vh::rules
