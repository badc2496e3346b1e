#pragma once
// The material values a contact reads, per material index; the game rules'
// material table answers them. Without one every material has the values
// of a table that holds no materials: friction, elasticity and resistance 1.
namespace kelv::sarn::physics {

class IContactMaterials {
public:
    virtual float getFrictionForMaterial(int material) = 0;
    virtual float getElasticityForMaterial(int material) = 0;
    virtual float getResistanceForMaterial(int material) = 0;

protected:
    virtual ~IContactMaterials() = default;
};

inline IContactMaterials* contactMaterials = nullptr;

} // namespace kelv::sarn::physics
