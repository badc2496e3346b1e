#include "rules/MaterialManager.h"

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

void MaterialManager::setMaterial(u32 index)
{
    m_materials.try_emplace(index);
    m_material = index;
}

Material* MaterialManager::getMaterialPtr(u32 index)
{
    auto it = m_materials.find(index);
    return it == m_materials.end() ? nullptr : &it->second;
}

MMCell* MaterialManager::getCreateCell(u32 attackGroup, u32 defenceGroup)
{
    if (attackGroup == c_noMaterial || defenceGroup == c_noMaterial)
        return nullptr;
    return &m_cells[attackGroup][defenceGroup];
}

MMCell* MaterialManager::getCell(u32 attackGroup, u32 defenceGroup)
{
    if (attackGroup == c_noMaterial || defenceGroup == c_noMaterial)
        return nullptr;
    auto row = m_cells.find(attackGroup);
    if (row == m_cells.end())
        return nullptr;
    auto cell = row->second.find(defenceGroup);
    return cell == row->second.end() ? nullptr : &cell->second;
}

const Material* MaterialManager::lookup(int index) const
{
    auto it = m_materials.find(static_cast<u32>(index));
    if (it == m_materials.end())
        it = m_materials.find(0);
    return it == m_materials.end() ? nullptr : &it->second;
}

const MMCell* MaterialManager::cellOf(const Material& attacker, const Material& defender) const
{
    return const_cast<MaterialManager*>(this)->getCell(static_cast<u32>(attacker.attGroup),
                                                       static_cast<u32>(defender.defGroup));
}

float MaterialManager::getDamageMod(int attacker, int defender)
{
    const Material* a = lookup(attacker);
    const Material* d = lookup(defender);
    const MMCell* cell = a && d ? cellOf(*a, *d) : nullptr;
    return cell ? cell->getDamageMod() : m_defaultDamageMod;
}

const sarn::world::IObjectTemplate* MaterialManager::getEffectTemplate(int attacker, int defender, float speed)
{
    const Material* a = lookup(attacker);
    const Material* d = lookup(defender);
    const MMCell* cell = a && d ? cellOf(*a, *d) : nullptr;
    return cell ? cell->getEffectTemplate(speed) : nullptr;
}

float MaterialManager::valueOf(int material, float Material::*value, float fallback) const
{
    const Material* m = lookup(material);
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

void MaterialManager::setCell(u32 defenceGroup, float damageMod, const std::string& effectTemplate)
{
    if (MMCell* cell = m_attGroup == c_noMaterial ? nullptr : getCreateCell(m_attGroup, defenceGroup)) {
        cell->setDamageMod(damageMod);
        cell->setEffectTemplate(effectTemplate, 1.0f);
    }
}

std::string MaterialManager::materialListScript() const
{
    std::string text;
    for (const auto& [index, m] : m_materials) {
        text += line("MaterialManager.material %lld\n", signedGroup(index));
        text += line("MaterialManager.materialDefGroup %lld\n", static_cast<long long>(m.defGroup));
        text += line("MaterialManager.materialAttGroup %lld\n", static_cast<long long>(m.attGroup));
        text += line("MaterialManager.materialDamage %f\n", double{m.damage});
        text += line("MaterialManager.materialFriction %f\n", double{m.friction});
        text += line("MaterialManager.materialElasticity %f\n", double{m.elasticity});
        text += line("MaterialManager.materialResistance %f\n", double{m.resistance});
    }
    for (const auto& [attack, row] : m_cells) {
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
    if (materialManager)
        materialManager->release();
    materialManager = nullptr;
    if (sarn::IBase* made = registry.createInstance(classId, IID_IMaterialManager, nullptr))
        materialManager = static_cast<IMaterialManager*>(made);
    return materialManager;
}

} // namespace kelv::vh::rules
