#pragma once
// The damage of a material, as a projectile asks the game rules above it for
// its impact and its explosion. The game server answers.
namespace kelv::vh::gameobjects {

class IMaterialDamage {
public:
    virtual float getDamageForMaterial(int material) = 0;

protected:
    ~IMaterialDamage() = default;
};

// Null until a game server exists; a projectile then deals no damage.
inline IMaterialDamage* materialDamage = nullptr;

} // namespace kelv::vh::gameobjects
