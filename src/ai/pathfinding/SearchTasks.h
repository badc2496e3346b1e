#pragma once
// The searches as scheduler tasks, on the class-wide engines: a task that
// finds its engine held by another waits for a later turn. Every vehicle
// context carries a strategic search task and a player-map search task.
#include <cstdint>

#include "ai/pathfinding/AStarLocalSearch.h"
#include "ai/pathfinding/AStarStrategicSearch.h"
#include "ai/pathfinding/Task.h"

namespace kelv::vh::ai {

class Vehicle;

// Runs a search on AStar::Local within the frame's time left, resuming on
// later turns. The result is the path's length, 0 when max < 1, -1 when the
// search failed.
class TaskAStarLocalSearch : public Task {
public:
    TaskAStarLocalSearch() : Task("TaskAStarLocalSearch") {}
    void init(AStarType* type, MapPos* out, int max, int* result, int* levels);
    void execute() override;

protected:
    TaskAStarLocalSearch(std::string name, bool strategic) : Task(std::move(name)), m_strategic(strategic) {}

private:
    AStarType* m_type = nullptr;
    MapPos* m_out = nullptr;
    int m_max = 0;
    int* m_result = nullptr;
    int* m_levels = nullptr;
    bool m_resume = false;
    bool m_strategic = false;
};

// The same on AStar::Strategic.
class TaskAStarStrategicSearch : public TaskAStarLocalSearch {
public:
    TaskAStarStrategicSearch() : TaskAStarLocalSearch("TaskAStarStrategicSearch", true) {}
};

class TaskPlayerMapSearch : public Task {
public:
    TaskPlayerMapSearch() : Task("TaskPlayerMapSearch") {}
    void init(Vehicle* v, const MapPos& start, const MapPos& goal, float tolerance, MapPos* out, int max, int* result,
              int* levels);
    void execute() override;

private:
    Vehicle* m_vehicle = nullptr;
    MapPos m_start, m_goal;
    float m_tolerance = 0.0f;
    MapPos* m_out = nullptr;
    int m_max = 0;
    int* m_result = nullptr;
    AStarLocalSearch m_search;
    TaskAStarLocalSearch m_child;
};

class TaskStrategicPlayerMapSearch : public Task {
public:
    TaskStrategicPlayerMapSearch() : Task("TaskStrategicPlayerMapSearch") {}
    void init(Vehicle* v, const MapPos& start, const MapPos& goal, MapPos* out, int max, int* result,
              const MapPos& boxMin, const MapPos& boxMax, float);
    void execute() override;

private:
    Vehicle* m_vehicle = nullptr;
    MapPos m_start, m_goal, m_boxMin, m_boxMax;
    MapPos* m_out = nullptr;
    int m_max = 0;
    int* m_result = nullptr;
    AStarLocalSearch m_search;
    TaskAStarStrategicSearch m_child;
};

// The slot of a position: its cell's used slots, nearest first, until a
// search within the cell reaches one; -1 when none is reached.
class TaskGetStrategicCellInfoNo : public Task {
public:
    TaskGetStrategicCellInfoNo() : Task("TaskGetStrategicCellInfoNo") {}
    void init(Vehicle* v, const MapPos& p, float radius, int* result);
    void execute() override;

private:
    Vehicle* m_vehicle = nullptr;
    MapPos m_p;
    float m_radius = 0.0f;
    int* m_result = nullptr;
    bool m_tried[4] = {};
    int m_trying = -1;
    int m_found = 0;
    MapPos m_path[1];
    TaskStrategicPlayerMapSearch m_child;
};

// Finds the slots of start and goal when not given, then searches from
// slot to slot.
class TaskStrategicSearch : public Task {
public:
    TaskStrategicSearch() : Task("TaskStrategicSearch") {}
    void init(Vehicle* v, const MapPos& start, const MapPos& goal, float radius, MapPos* out, int max, int* result,
              int startSlot, int goalSlot);
    void execute() override;

private:
    Vehicle* m_vehicle = nullptr;
    MapPos m_start, m_goal;
    float m_radius = 0.0f;
    MapPos* m_out = nullptr;
    int m_max = 0;
    int* m_result = nullptr;
    int m_startSlot = -1;
    int m_goalSlot = -1;
    int m_step = 0;
    AStarStrategicSearch m_search;
    TaskGetStrategicCellInfoNo m_cellInfo;
    TaskAStarStrategicSearch m_child;
};

} // namespace kelv::vh::ai
