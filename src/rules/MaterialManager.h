#pragma once
// The materials of the world and the sparse table, attack group by defence
// group, of damage factors and impact effects. Scripts fill it through the
// "MaterialManager" commands; it writes its whole content back as such a
// script. Indexes and groups of all bits set mean none.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/ClassManager.h"
#include "base/Component.h"
#include "rules/IMaterialManager.h"
#include "rules/MMCell.h"
#include "rules/RuleIds.h"

namespace kelv::vh::rules {

constexpr std::uint32_t c_noMaterial = 0xFFFFFFFFu;

struct Material {
    std::int32_t defGroup = -1;
    std::int32_t attGroup = -1;
    float damage = 0.0f;
    float friction = 1.0f;
    float elasticity = 0.0f;
    float resistance = 0.01f;
};

class MaterialManager : public sarn::SimpleComponent<IMaterialManager, IID_IMaterialManager> {
public:
    using u32 = std::uint32_t;

    MaterialManager() = default;
    // The table's arrays point into its own maps.
    MaterialManager(const MaterialManager&) = delete;
    MaterialManager& operator=(const MaterialManager&) = delete;

    // Makes the material current, created with the first values when new.
    void setMaterial(u32 index);
    u32 getMaterial() const { return m_material; }
    Material* getMaterialPtr(u32 index);
    Material* getMaterialPtr() { return getMaterialPtr(m_material); }

    void setSpeedDamageMod(float mod) { m_speedDamageMod = mod; }
    float getSpeedDamageMod() const { return m_speedDamageMod; }
    void setDefaultDamageMod(float mod) { m_defaultDamageMod = mod; }
    float getDefaultDamageMod() const { return m_defaultDamageMod; }

    void setAttGroup(u32 group) { m_attGroup = group; }
    u32 getAttGroup() const { return m_attGroup; }
    void setDefGroup(u32 group) { m_defGroup = group; }
    u32 getDefGroup() const { return m_defGroup; }

    // Created with factor 1.0 when missing; null when either group is none.
    MMCell* getCreateCell(u32 attackGroup, u32 defenceGroup);
    MMCell* getCreateCell() { return getCreateCell(m_attGroup, m_defGroup); }
    // Never creating.
    MMCell* getCell(u32 attackGroup, u32 defenceGroup);
    MMCell* getCell() { return getCell(m_attGroup, m_defGroup); }

    // IMaterialManager: unknown materials stand for material 0.
    float getDamageMod(int attacker, int defender) override;
    const sarn::world::IObjectTemplate* getEffectTemplate(int attacker, int defender, float speed) override;
    float getDamageForMaterial(int material) override;
    float getFrictionForMaterial(int material) override;
    float getElasticityForMaterial(int material) override;
    float getResistanceForMaterial(int material) override;

    // The cell of the current attack group and that defence group; nothing
    // while the attack group is none. Leaves the current defence group.
    void setCell(u32 defenceGroup, float damageMod);
    void setCell(u32 defenceGroup, float damageMod, const std::string& effectTemplate);
    // Materials and cells live as long as the manager.
    void removeAll() {}

    // The whole content as the script of commands that makes it again.
    std::string materialListScript() const;
    // Writes that script to "Logs/materialList.con" below the mod's folder.
    bool dumpMaterialList() const;

private:
    // The materials and cells. The maps own them, keep the order the dump
    // writes, and never move or drop a node; beside them, small material
    // indexes and the cells of small groups are found by array reads, so a
    // hit's lookups do not walk maps. A plain record of its own, so that a
    // lookup is one call into the manager and plain reads after it.
    struct Table {
        static constexpr u32 c_denseMaterials = 1024;
        static constexpr u32 c_denseGroups = 256;

        Material& make(u32 index);
        Material* find(u32 index) const
        {
            if (index < c_denseMaterials)
                return index < denseMaterials.size() ? denseMaterials[index] : nullptr;
            return findInMap(index);
        }
        // The material, else material 0, else null.
        const Material* lookup(int index) const
        {
            const Material* m = find(static_cast<u32>(index));
            return m ? m : find(0);
        }
        // Created with factor 1.0 when missing; null when either group is none.
        MMCell* makeCell(u32 attackGroup, u32 defenceGroup);
        MMCell* findCell(u32 attackGroup, u32 defenceGroup) const
        {
            // Every cell of two small groups is in the array.
            if (attackGroup < c_denseGroups && defenceGroup < c_denseGroups)
                return attackGroup < denseRows && defenceGroup < denseColumns
                           ? denseCells[std::size_t(attackGroup) * denseColumns + defenceGroup]
                           : nullptr;
            return findCellInMap(attackGroup, defenceGroup);
        }
        // The cell a hit of the one material on the other reads; null when
        // either material or the cell is missing.
        const MMCell* cellOf(int attacker, int defender) const
        {
            const Material* a = lookup(attacker);
            const Material* d = lookup(defender);
            return a && d ? findCell(static_cast<u32>(a->attGroup), static_cast<u32>(d->defGroup)) : nullptr;
        }

        std::map<u32, Material> materials;
        std::map<u32, std::map<u32, MMCell>> cells;
        std::vector<Material*> denseMaterials;
        std::vector<MMCell*> denseCells; // row by row, denseColumns to an attack group
        u32 denseRows = 0;
        u32 denseColumns = 0;

    private:
        Material* findInMap(u32 index) const;
        MMCell* findCellInMap(u32 attackGroup, u32 defenceGroup) const;
        // Enters a new cell in the array, growing it to cover the groups.
        void indexCell(u32 attackGroup, u32 defenceGroup, MMCell* cell);
    };

    // The value of the material looked up so, or the fallback.
    float valueOf(int material, float Material::*value, float fallback) const;

    Table m_table;
    u32 m_material = c_noMaterial;
    u32 m_defGroup = c_noMaterial;
    u32 m_attGroup = c_noMaterial;
    float m_speedDamageMod = 0.1f;
    float m_defaultDamageMod = 0.0f;
};

// Replaces the manager in materialManager with a new instance of the class
// (null when it cannot be made) and answers it.
IMaterialManager* setMaterialManager(sarn::u32 classId, sarn::ClassManager& registry = sarn::classManager);

} // namespace kelv::vh::rules
