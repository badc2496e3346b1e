#pragma once
// The item values a script sets on every template that answers the item
// template's class id: items, kits and flags.
namespace kelv::vh::gameobjects {

class IItemTemplateValues {
public:
    virtual void setItemType(int type) = 0;
    virtual int getItemType() const = 0;
    virtual void setTeam(int team) = 0;
    virtual int getTeam() const = 0;
    virtual void setTeamChange(bool on) = 0;
    virtual bool getTeamChange() const = 0;
    // Radians a free item turns about its up axis at each update; 0 none.
    virtual void setYawSpeed(float radians) = 0;
    virtual float getYawSpeed() const = 0;

protected:
    ~IItemTemplateValues() = default;
};

} // namespace kelv::vh::gameobjects
