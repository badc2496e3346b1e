#pragma once
// The pathfinding front end, query side and set-up side, as the AI main
// object uses it; the pathfinding front end completes both contracts.
namespace kelv::vh::ai {

class IAIPathfinding {
public:
    virtual unsigned getNAStarResources() const = 0;
    virtual void reset() = 0;

    static inline IAIPathfinding* instance = nullptr;

    virtual ~IAIPathfinding()
    {
        if (instance == this)
            instance = nullptr;
    }

protected:
    IAIPathfinding() { instance = this; }
};

class IAIPathfindingSetup {
public:
    // The pool of A* searches holds n from here on.
    virtual bool setNAStarResources(unsigned n) = 0;
    virtual void reset() = 0;

    static inline IAIPathfindingSetup* instance = nullptr;

    virtual ~IAIPathfindingSetup()
    {
        if (instance == this)
            instance = nullptr;
    }

protected:
    IAIPathfindingSetup() { instance = this; }
};

} // namespace kelv::vh::ai
