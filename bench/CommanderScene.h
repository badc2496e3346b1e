#pragma once
// Both sides' commanders over thirty strategic areas in a 6 x 5 grid of a
// square map, each area a neighbour of those beside it, the west held by
// side 1 and the east by side 2, with one strategy of two attacks and two
// defences; the AI settings for 64 bots of two vehicle types, and the AI
// main object answering the commanders.
#include <chrono>
#include <memory>
#include <string>

#include "ai/core/IAITimer.h"
#include "ai/framework/AIServices.h"
#include "ai/framework/AISettings.h"
#include "ai/strategy/AIStrategicObjectManager.h"
#include "ai/strategy/SAI.h"
#include "ai/strategy/Strategies.h"
#include "support/FakeAICoreMain.h"

namespace vhbench {

// The AI clock: game time by hand, update time from the real clock since the step began.
class StepTimer final : public kelv::vh::ai::IAITimer {
public:
    using Clock = std::chrono::steady_clock;
    explicit StepTimer(float step) : m_step(step) {}
    float getGameTime() const override { return gameTime; }
    float getTimeIncrease() const override { return m_step; }
    double getUpdateTime() const override { return std::chrono::duration<double>(Clock::now() - start).count(); }
    void reset() override {}
    // The next step begins now.
    void next()
    {
        gameTime += m_step;
        start = Clock::now();
    }
    float gameTime = 0.0f;
    Clock::time_point start = Clock::now();

private:
    float m_step;
};

class CommanderWorld {
public:
    static constexpr int c_bots = 64;
    static constexpr int c_columns = 6;
    static constexpr int c_rows = 5;

    explicit CommanderWorld(float size)
    {
        using namespace kelv::vh::ai;
        settings.setMaxNBots(c_bots);
        settings.setNVehiclesTypes(2);
        settings.setSAIUpdateFrequency(1.0f);
        settings.setRespawnAllowed(true);
        AIStrategicObjectManager& objects = *AIStrategicObjectManager::getInstance();
        objects.reset();
        const float w = size / c_columns;
        const float h = size / c_rows;
        AIStrategicArea* grid[c_rows][c_columns] = {};
        for (int r = 0; r < c_rows; ++r)
            for (int c = 0; c < c_columns; ++c) {
                const std::string name = "area" + std::to_string(r) + "_" + std::to_string(c);
                const kelv::sarn::Pos2 corner(static_cast<float>(c) * w, static_cast<float>(r) * h);
                objects.create(name, corner, kelv::sarn::Pos2(corner.x + w / 2, corner.y + h / 2), 10.0f, "");
                AIStrategicArea* a = objects.getStrategicArea(name);
                const bool west = c < c_columns / 2;
                a->setStatus(1, west ? StatusMapEnums::Owned : StatusMapEnums::Hostile);
                a->setStatus(2, west ? StatusMapEnums::Hostile : StatusMapEnums::Owned);
                grid[r][c] = a;
            }
        for (int r = 0; r < c_rows; ++r)
            for (int c = 0; c < c_columns; ++c) {
                if (c + 1 < c_columns) {
                    grid[r][c]->addNeighbour(grid[r][c + 1]);
                    grid[r][c + 1]->addNeighbour(grid[r][c]);
                }
                if (r + 1 < c_rows) {
                    grid[r][c]->addNeighbour(grid[r + 1][c]);
                    grid[r + 1][c]->addNeighbour(grid[r][c]);
                }
            }
        strategy.setNumberOfAttacks(2);
        strategy.setNumberOfDefences(2);
        for (int side : {1, 2}) {
            sais[side] = std::make_unique<SAI>(side, 32, 32, kelv::sarn::Vec2(0, 0), kelv::sarn::Vec2(size, size));
            sais[side]->addStrategy(&strategy);
            main.sai[side] = sais[side].get();
        }
    }
    ~CommanderWorld()
    {
        main.sai[1] = main.sai[2] = nullptr;
        sais[1].reset();
        sais[2].reset();
        kelv::vh::ai::AIStrategicObjectManager::getInstance()->reset();
    }
    CommanderWorld(const CommanderWorld&) = delete;
    CommanderWorld& operator=(const CommanderWorld&) = delete;

    kelv::vh::ai::AIServices services;
    kelv::vh::ai::AISettings settings{services};
    kelv::vh::ai::BasicStrategy strategy{"hold"};
    vhtest::FakeAICoreMain main;
    std::unique_ptr<kelv::vh::ai::SAI> sais[3];
};

} // namespace vhbench
