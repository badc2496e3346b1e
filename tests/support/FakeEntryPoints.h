#pragma once
// The entry-point search, installed while it lives: it answers what the test
// sets and records each search.
#include <string>
#include <vector>

#include "gameobjects/IVHEntryPoints.h"

namespace vhtest {

class FakeEntryPoints : public kelv::vh::gameobjects::IVHEntryPoints {
public:
    using IPlayerControlObject = kelv::sarn::world::IPlayerControlObject;
    using Pos3 = kelv::sarn::Pos3;

    FakeEntryPoints() { instance = this; }
    ~FakeEntryPoints() override { instance = nullptr; }
    FakeEntryPoints(const FakeEntryPoints&) = delete;
    FakeEntryPoints& operator=(const FakeEntryPoints&) = delete;
    IPlayerControlObject* findEntryPoint(const Pos3&, float radius, int team, bool templateRadius,
                                         IPlayerControlObject** taken, bool) override
    {
        searches.push_back("find " + std::to_string(static_cast<int>(radius)) + " team " + std::to_string(team) +
                           (templateRadius ? " own radius" : ""));
        if (taken)
            *taken = occupied;
        return radius >= distance ? found : nullptr;
    }
    IPlayerControlObject* validateEntryPoint(IPlayerControlObject* p, const Pos3&, float radius, bool) override
    {
        searches.push_back("validate " + std::to_string(static_cast<int>(radius)));
        return p;
    }
    kelv::sarn::world::IObject* getEntryPoint(IPlayerControlObject*) override { return entryPoint; }
    IPlayerControlObject* found = nullptr;
    kelv::sarn::world::IObject* entryPoint = nullptr;
    // How far the found entry point lies: a search of a smaller radius misses it.
    float distance = 0.0f;
    IPlayerControlObject* occupied = nullptr;
    std::vector<std::string> searches;
};

} // namespace vhtest
