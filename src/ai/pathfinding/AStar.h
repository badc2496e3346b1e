#pragma once
// The one A* engine of the pathfinding. It knows nothing of maps: a search
// type (AStarType) supplies start, goal, successors and estimate. A search
// can stop when its wall-clock budget is spent and carry on later from
// exactly where it stopped; the engine works on its own copy of the type, so
// the caller may reuse its type object meanwhile.
#include <cstdint>
#include <memory>
#include <vector>

#include "ai/core/IPathBuffer.h"
#include "ai/core/MapPos.h"
#include "ai/core/MemoryPool.h"
#include "ai/core/WrappedArray.h"

namespace kelv::vh::ai {

struct SearchNode {
    MapPos mPos;
    // Part of the node's identity with x and z (a map level or an area slot).
    std::int32_t mLevel = 0;
    std::int32_t mH = 0;
    // 1-based place in the open heap; 0 when not in it.
    std::uint32_t mHeapIndex = 0;
    std::int32_t mG = 0;
    std::int32_t mF = 0;
    SearchNode* mPrev = nullptr;
    SearchNode* mNext = nullptr;
    SearchNode* mHashNext = nullptr;
    SearchNode* mParent = nullptr;

    // Smaller f first; equal f is decided by a coin from the engine's shared
    // generator, so every tie consumes one value of it.
    bool operator<(const SearchNode& other) const;

    // 4096 nodes a block, 28 blocks: 114,688 nodes for all engines at once.
    static constexpr unsigned c_nodesPerBlock = 4096;
    static constexpr unsigned c_maxBlocks = 28;
    static MemoryPool s_pool;
};

// The coin of equal f: one step of the shared generator (24112 x 26143 =
// 630360016 modulo 2^31 - 1, as one multiplication) on a copy of its state,
// "less" when the draw's uniform value is below one half, which is a raw
// value below 1073741568. The engine hands the state back to the generator
// before any call into its search type and takes it up again after.
struct TieCoin {
    static constexpr std::uint32_t c_modulus = 0x7FFFFFFFu;
    static constexpr std::uint32_t c_halfRaw = 1073741568u;

    std::uint32_t state = 1;

    static constexpr std::uint32_t c_multiplier = 630360016u;
    // The multiplier squared modulo 2^31 - 1: two steps at once.
    static constexpr std::uint32_t c_multiplierSquared = 1549035330u;

    static std::uint32_t step(std::uint32_t s, std::uint32_t multiplier = c_multiplier)
    {
        const std::uint64_t p = std::uint64_t(s) * multiplier;
        const std::uint32_t r = static_cast<std::uint32_t>(p & c_modulus) + static_cast<std::uint32_t>(p >> 31);
        return r >= c_modulus ? r - c_modulus : r;
    }
    bool draw()
    {
        state = step(state);
        return state < c_halfRaw;
    }
};

// Binary min-heap of node pointers; slot 0 is unused, the children of slot i
// are 2i and 2i + 1. Each node keeps its slot; each slot keeps its node's f
// beside it, so that comparisons stay in the heap's own memory (the engine
// refreshes it through notify whenever it lowers an open node's f).
// Comparisons are SearchNode::operator<'s, with the coin given.
template <class T>
class PriQueue {
public:
    PriQueue() : m_heap(1) {}

    void reserve(std::size_t n) { m_heap.reserve(n); }
    // Elements in the heap.
    std::size_t size() const { return m_heap.size() - 1; }
    bool empty() const { return m_heap.size() <= 1; }
    T* top() const { return m_heap[1].node; }
    T* at(std::size_t i) const { return m_heap[i].node; }
    void clear() { m_heap.resize(1); }

    // Appends and moves the element up past every parent it is less than.
    void push(T* node, TieCoin& coin);
    // Moves the element towards the root after its key fell.
    void notify(T* node, TieCoin& coin);
    // Removes the root; the descent always runs to a leaf.
    void pop(TieCoin& coin);

private:
    struct Slot {
        std::int32_t f = 0;
        T* node = nullptr;
    };
    static bool less(const Slot& a, const Slot& b, TieCoin& coin) { return a.f != b.f ? a.f < b.f : coin.draw(); }
    // The same answer and draws as less, computed without a branch.
    static bool lessBranchless(const Slot& a, const Slot& b, TieCoin& coin)
    {
        const std::uint32_t next = TieCoin::step(coin.state);
        const std::uint32_t tie = a.f == b.f ? ~0u : 0u;
        coin.state ^= (coin.state ^ next) & tie;
        return ((next < TieCoin::c_halfRaw) & (tie != 0)) | ((a.f < b.f) & (tie == 0));
    }
    void place(std::size_t i, const Slot& s)
    {
        m_heap[i] = s;
        s.node->mHeapIndex = static_cast<std::uint32_t>(i);
    }

    std::vector<Slot> m_heap;
};

class AStarType {
public:
    virtual ~AStarType() = default;

    virtual std::unique_ptr<AStarType> clone() const = 0;
    virtual std::int32_t distanceEstimateToGoal(const MapPos& p) const = 0;
    // Fills the first count nodes' mPos, mLevel and mH and their step costs;
    // never more than mMaxSuccessors.
    virtual std::int32_t newPositionsAndCosts(const SearchNode& current, SearchNode** nodes, float* costs) const = 0;
    // May rewrite the node it accepts.
    virtual bool isGoal(SearchNode& node) const = 0;
    // 0 base, 1 local, 2 strategic.
    virtual std::int32_t getType() const { return 0; }
    virtual void getStartNode(SearchNode& node) = 0;
    virtual void getGoalNode(SearchNode& node) = 0;

    std::int32_t mGoalTolerance = 0;
    // A step cost that marks "no step".
    std::int32_t mNoPathCost = 1 << 20;
    // The engine's scratch arrays hold 256.
    std::int32_t mMaxSuccessors = 8;
    std::int32_t mMaxSteps = 1024;

protected:
    AStarType() = default;
    AStarType(const AStarType&) = default;
    AStarType& operator=(const AStarType&) = default;
};

class AStar {
public:
    // Buckets of the tables of the sorted-list alternative.
    static constexpr int c_hashSize = 1009;
    static constexpr int c_maxNodes = 16384;
    static constexpr int c_scratchSlots = 256;

    AStar();
    ~AStar();
    AStar(const AStar&) = delete;
    AStar& operator=(const AStar&) = delete;

    // A whole search with no time limit: it never reads the clock.
    bool search(AStarType* type);
    // True with timedOut set: suspended, resume later. True without: the goal
    // was reached and a path can be made. False: the search failed and its
    // nodes are released. With resume the type is not read.
    bool performSearch(AStarType* type, bool resume, bool& timedOut, const double& budgetSeconds);

    // Start to goal into the sink, records (x, level, z); releases the nodes.
    int makePath(IPathBuffer& out);
    // The max nodes nearest the start; nodes stay until the next search.
    int makePath(MapPos* out, int max, int* levels);
    // Appends the chain behind the ring's elements, start first; a chain
    // longer than the free room keeps the nodes nearest the start. Answers
    // the number written.
    int makePath(sarn::WrappedArray<MapPos>& ring, int unused, int* levels);
    // What the search has explored: closed nodes, most recently closed
    // first, then the sorted open list.
    int makeFillPath(MapPos* out, int max, int* levels);

    // Back to idle: a held search, suspended or finished, is released.
    void restore() { restoreLists(); }
    void restoreLists();

    // The sorted-list alternative of the open heap (the searches use the heap).
    void pushOnList(SearchNode* node, SearchNode*& listHead, SearchNode** table);
    void popFromList(SearchNode* node, SearchNode*& listHead, SearchNode** table);
    int binaryRand();

    static int hashOf(std::int32_t x, std::int32_t z);

    bool isSuspended() const { return m_type != nullptr; }
    int getNodeCount() const { return m_nodeCount; }
    int getStepsLeft() const { return m_stepsLeft; }
    std::int64_t getTotalCost() const { return m_totalCost; }
    int getNumCosts() const { return m_numCosts; }
    // Expansions of the current or last search (statistics for the callers).
    int getExpansions() const { return m_expansions; }

    // The engine of local searches and the one of strategic searches and
    // link tests.
    static AStar& Local();
    static AStar& Strategic();

private:
    // A null budget is no time limit.
    bool run(AStarType* type, bool resume, bool& timedOut, const double* budgetSeconds);
    void mallocLists();
    SearchNode* getNewNode();
    // The open and the closed chain of nodes whose positions fall together.
    struct Bucket {
        SearchNode* open = nullptr;
        SearchNode* closed = nullptr;
    };
    // The membership tables: a 128 x 128 window of positions, wrapped, so
    // that the neighbours a search looks up lie side by side, one bucket
    // for each node the search may hand out.
    static constexpr int c_bucketBits = 7;
    static constexpr std::size_t c_buckets = std::size_t(1) << (2 * c_bucketBits);
    static std::size_t bucketOf(const SearchNode* node);
    static SearchNode* findIn(const SearchNode* probe, SearchNode* chain);
    static void unlinkFromChain(SearchNode* node, SearchNode*& chain);
    SearchNode* getNode(SearchNode* probe, bool* inOpen, bool* inClosed);
    void pushOnOpenList(SearchNode* node);
    SearchNode* topFromOpenList() const { return m_open.top(); }
    void popFromOpenList();
    void pushOnClosedList(SearchNode* node);
    void popFromClosedList(SearchNode* node);
    static void unlinkFromList(SearchNode* node, SearchNode*& listHead);
    // The chain from the last node back to the start, start first.
    std::vector<SearchNode*>& chain();

    PriQueue<SearchNode> m_open;
    std::vector<SearchNode*> m_nodes;
    SearchNode* m_openList = nullptr;
    SearchNode* m_closedList = nullptr;
    std::unique_ptr<Bucket[]> m_buckets;
    int m_nodeCount = 0;
    // The shared generator's state while the engine draws ties.
    TieCoin m_coin;
    std::uint8_t m_randIndex = 0;
    std::uint32_t m_randBits[8] = {};
    int m_maxNodes = c_maxNodes;
    SearchNode* m_lastNode = nullptr;
    SearchNode* m_startNode = nullptr;
    SearchNode* m_goalNode = nullptr;
    int m_stepsLeft = 0;
    int m_numSuccessors = 0;
    // Scratch slots of the current search: its type's maximum, at most 256.
    int m_slots = 0;
    std::int64_t m_totalCost = 0;
    int m_numCosts = 0;
    int m_expansions = 0;
    bool m_found = false;
    SearchNode* m_successors[c_scratchSlots] = {};
    float m_costs[c_scratchSlots] = {};
    std::unique_ptr<AStarType> m_type;
    std::vector<SearchNode*> m_chain;
};

} // namespace kelv::vh::ai
