#pragma once
// One side's view of the world as the AI knows it: the information records
// the side holds about the objects of the world's object grid.
#include <list>

namespace kelv::vh::ai {

class IGameLink;
class Information;

class IStrategicWorldState {
public:
    virtual ~IStrategicWorldState() = default;
    // Empties the list first.
    virtual void getObjects(int side, std::list<Information*>& out) = 0;
    virtual bool reset() = 0;
};

class StrategicWorldState : public IStrategicWorldState {
public:
    explicit StrategicWorldState(IGameLink& game) : m_game(game) {}
    void getObjects(int side, std::list<Information*>& out) override;
    bool reset() override { return true; }

private:
    IGameLink& m_game;
};

} // namespace kelv::vh::ai
