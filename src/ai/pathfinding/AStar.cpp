/*
 * Runs an A* search over positions on levels, for a problem that a search type describes through
 * its start, goal, estimate and successors. The run loop takes the cheapest open node from a heap,
 * has the type fill scratch nodes with its neighbours, and files new or cheaper ones through hash
 * buckets that hold an open and a closed chain. A search that runs out of time stays suspended and
 * can be resumed, while a failed one gives its nodes back at once. A found one keeps them until
 * its path is taken into a path buffer or another search begins. Ties are settled by coin draws,
 * taken from a copy of the shared random generator that is handed back around calls into the type.
 */
#include "ai/pathfinding/AStar.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "ai/core/IAITimer.h"
#include "ai/pathfinding/PathfindingDiagnostics.h"
#include "base/Random.h"
#include "base/Saturate.h"
#include "io/System.h"

namespace kelv::vh::ai {

// Shared by every engine, so getNewNode can come back empty while its own engine is still below
// its node limit.
MemoryPool SearchNode::s_pool(sizeof(SearchNode), SearchNode::c_nodesPerBlock, SearchNode::c_maxBlocks);

namespace {

// The AI clock when the AI runs, else the engine's monotonic clock.
double searchClock()
{
    return IAITimer::instance ? IAITimer::instance->getUpdateTime() : sarn::io::System::getExactTime();
}

// The bucket of the sorted-list alternative's tables.
std::size_t listBucketOf(const SearchNode* node)
{
    return static_cast<std::size_t>(AStar::hashOf(node->mPos.x, node->mPos.z));
}

// SearchNode's own comparison draws from the generator itself.
bool coin() { return sarn::Random::toUniform(sarn::Rand.getRaw()) < 0.5f; }

// Costs beyond this are treated as this, so that sums stay in 32 bits for
// any chain the node limit allows.
constexpr std::int64_t c_costCeiling = std::int64_t(1) << 30;

// Drops the fraction, so 2.9 becomes 2 and 0.5 becomes 0. Both ends are tested before the cast
// because converting NaN or an out-of-range float to an integer is undefined.
std::int32_t clampedCost(float cost)
{
    if (!(cost > 0.0f))
        return 0; // NaN or not positive
    if (cost >= static_cast<float>(c_costCeiling))
        return static_cast<std::int32_t>(c_costCeiling);
    return static_cast<std::int32_t>(cost);
}

} // namespace

// Not a strict ordering: at equal mF both a < b and b < a may come out true, and the same question
// may be answered differently twice. Standard sorts and ordered containers must not be given it.
bool SearchNode::operator<(const SearchNode& other) const
{
    if (mF != other.mF)
        return mF < other.mF;
    return coin();
}

// The heap counts from 1, so the parent of i is i / 2. Larger parents slide down and the new slot
// is written once at the end: pushing 3 onto 5, 8 starts at index 3, moves 5 there and settles at
// 1.
template <class T>
void PriQueue<T>::push(T* node, TieCoin& coin)
{
    const Slot s{node->mF, node};
    m_heap.push_back(s);
    std::size_t i = m_heap.size() - 1;
    while (i != 1 && less(s, m_heap[i / 2], coin)) {
        place(i, m_heap[i / 2]);
        i /= 2;
    }
    place(i, s);
}

// Restores the order after an open node became cheaper. It only climbs, so mF must not have grown
// since the node was placed.
template <class T>
void PriQueue<T>::notify(T* node, TieCoin& coin)
{
    std::size_t i = node->mHeapIndex;
    const Slot s{node->mF, node};
    // The slot carries its own copy of mF, which later comparisons read instead of the node's.
    m_heap[i].f = s.f;
    while (i != 1 && less(s, m_heap[i / 2], coin)) {
        place(i, m_heap[i / 2]);
        place(i / 2, s);
        i /= 2;
    }
}

// Takes the last slot out and carries it down from the root. Where it is not beaten by the smaller
// child it settles, and that child is carried on instead, so the walk runs to the bottom rather
// than stopping early.
template <class T>
void PriQueue<T>::pop(TieCoin& coin)
{
    if (empty())
        return;
    // Index 0 marks a node as outside the heap, which pushOnOpenList relies on.
    m_heap[1].node->mHeapIndex = 0;
    Slot e = m_heap.back();
    m_heap.pop_back();
    e.node->mHeapIndex = 0;
    const std::size_t n = m_heap.size() - 1;
    std::size_t p = 1;
    // The coin decides most steps on ties, so the descent selects instead of
    // branching: a branch on a coin is mispredicted half the time. Both
    // draws a level may take are stepped from the same state side by side.
    std::uint32_t state = coin.state;
    while (2 * p <= n) {
        std::size_t c = 2 * p;
        const std::uint32_t once = TieCoin::step(state), twice = TieCoin::step(state, TieCoin::c_multiplierSquared);
        bool drew = false;
        // The last parent may have a left child only, and then there is nothing to choose between.
        if (c + 1 <= n) {
            const std::int32_t right = m_heap[c + 1].f, left = m_heap[c].f;
            drew = right == left;
            c += static_cast<std::size_t>(drew ? once < TieCoin::c_halfRaw : right < left);
        }
        const Slot child = m_heap[c];
        const bool tie = child.f == e.f;
        const std::uint32_t draw = drew ? twice : once;
        const bool up = tie ? draw < TieCoin::c_halfRaw : child.f < e.f;
        // Advances by as many draws as there were ties: children 7 and 7 against a carried 7 use
        // two, 7 and 7 against 9 use one, 5 and 7 against 9 use none.
        state = tie ? draw : (drew ? once : state);
        const Slot settled{up ? child.f : e.f, up ? child.node : e.node};
        e = Slot{up ? e.f : child.f, up ? e.node : child.node};
        place(p, settled);
        p = c;
    }
    coin.state = state;
    // Fails only when the popped node was the last one, since slot 1 no longer exists then.
    if (p <= n)
        place(p, e);
}

// The member templates are defined in this source file, so a queue of another type needs its own
// instantiation here to link.
template class PriQueue<SearchNode>;

AStar::AStar()
{
    m_open.reserve(4001);
    // Room for the full count up front spares the vector from growing in the middle of a search.
    m_nodes.reserve(c_maxNodes);
    for (std::uint32_t& word : m_randBits)
        word = static_cast<std::uint32_t>(std::rand());
    mallocLists();
}

AStar::~AStar()
{
    // The nodes were built by placement new in pool slots, so each needs its destructor called by
    // hand before the slot goes back.
    for (SearchNode* node : m_nodes) {
        node->~SearchNode();
        SearchNode::s_pool.deallocate(node, sizeof(SearchNode));
    }
}

// Each engine holds one search with its nodes and result, so a suspended strategic search survives
// local ones run in between.
AStar& AStar::Local()
{
    static AStar engine;
    return engine;
}

AStar& AStar::Strategic()
{
    static AStar engine;
    return engine;
}

void AStar::mallocLists()
{
    // The trailing parentheses zero the buckets; without them the chains would start as wild
    // pointers.
    m_buckets.reset(new (std::nothrow) Bucket[c_buckets]());
    if (!m_buckets)
        allocationFailed();
    restoreLists();
}

// Ends whatever search the engine holds and returns its nodes to the pool, so node pointers
// obtained earlier, including those in m_chain, are dead afterwards.
void AStar::restoreLists()
{
    // Whatever was suspended cannot go on without its nodes.
    m_type.reset();
    m_found = false;
    m_lastNode = nullptr;
    m_startNode = nullptr;
    m_goalNode = nullptr;
    if (m_nodes.empty())
        return;
    m_openList = nullptr;
    m_closedList = nullptr;
    // Every node a table holds is one of these, so clearing their buckets
    // clears the tables, without sweeping all of them after a short search.
    for (SearchNode* node : m_nodes) {
        // The bucket is worked out from the node's position and level, so this must come before
        // the node is destroyed, and neither may change while a node is filed.
        m_buckets[bucketOf(node)] = Bucket{};
        node->~SearchNode();
        SearchNode::s_pool.deallocate(node, sizeof(SearchNode));
    }
    m_nodes.clear();
    m_nodeCount = 0;
    m_open.clear();
    // The scratch slots pointed into what was just released.
    std::fill(std::begin(m_successors), std::end(m_successors), nullptr);
}

// The products are formed unsigned so that large coordinates wrap instead of overflowing. The
// remainder takes the sign of the key, hence the flip: x 1 and z -1 give 17 - 31 = -14, which
// becomes 14 for any table larger than that.
int AStar::hashOf(std::int32_t x, std::int32_t z)
{
    const std::int32_t key = static_cast<std::int32_t>(17u * static_cast<std::uint32_t>(x) +
                                                       31u * static_cast<std::uint32_t>(z));
    const std::int32_t r = key % c_hashSize;
    return r < 0 ? -r : r;
}

// Returns null at the engine's node limit or when the pool has no slot. The node belongs to
// m_nodes from here on and is released only with the whole search.
SearchNode* AStar::getNewNode()
{
    if (static_cast<int>(m_nodes.size()) >= m_maxNodes)
        return nullptr;
    void* slot = SearchNode::s_pool.allocate(sizeof(SearchNode));
    if (slot == nullptr)
        return nullptr;
    // Only the position is left as the slot held it; nothing reads it before
    // the search type writes it.
    auto* node = new (slot) SearchNode;
    ++m_nodeCount;
    m_nodes.push_back(node);
    return node;
}

// Packs the low bits of x and z into one index, so negative coordinates stay in range too.
// Distinct places can collide: x 5 on level 1 and x 42 on level 0 share a bucket at the same z,
// which is why findIn compares all three values.
inline std::size_t AStar::bucketOf(const SearchNode* node)
{
    constexpr std::uint32_t mask = (1u << c_bucketBits) - 1;
    // Levels share positions, so each level's window is shifted.
    const std::uint32_t x = static_cast<std::uint32_t>(node->mPos.x) + 37u * static_cast<std::uint32_t>(node->mLevel);
    return (x & mask) | ((static_cast<std::uint32_t>(node->mPos.z) & mask) << c_bucketBits);
}

inline SearchNode* AStar::findIn(const SearchNode* probe, SearchNode* chain)
{
    for (SearchNode* n = chain; n != nullptr; n = n->mHashNext)
        if (n->mPos.x == probe->mPos.x && n->mPos.z == probe->mPos.z && n->mLevel == probe->mLevel)
            return n;
    return nullptr;
}

// Gives the node already filed at the probe's position and level, or the probe itself with both
// flags false when the place is new. A node has one mHashNext link, so it can sit in the open or
// the closed chain but not in both.
[[gnu::always_inline]] inline SearchNode* AStar::getNode(SearchNode* probe, bool* inOpen, bool* inClosed)
{
    *inOpen = false;
    *inClosed = false;
    const Bucket& bucket = m_buckets[bucketOf(probe)];
    if (SearchNode* n = findIn(probe, bucket.open)) {
        *inOpen = true;
        return n;
    }
    if (SearchNode* n = findIn(probe, bucket.closed)) {
        *inClosed = true;
        return n;
    }
    return probe;
}

// Walks the links rather than the nodes, so removing the head needs no special case. A node that
// is not in the chain leaves the chain unchanged.
void AStar::unlinkFromChain(SearchNode* node, SearchNode*& chain)
{
    SearchNode** link = &chain;
    while (*link != nullptr && *link != node)
        link = &(*link)->mHashNext;
    if (*link == node)
        *link = node->mHashNext;
    node->mHashNext = nullptr;
}

void AStar::pushOnOpenList(SearchNode* node)
{
    SearchNode*& chain = m_buckets[bucketOf(node)].open;
    node->mHashNext = chain;
    chain = node;
    // A stored index is believed only if the heap really holds this node there.
    const std::uint32_t i = node->mHeapIndex;
    if (i != 0 && i <= m_open.size() && m_open.at(i) == node)
        m_open.notify(node, m_coin);
    else
        m_open.push(node, m_coin);
}

// Needs a non-empty heap. The caller must fetch the top first, as it is not returned.
void AStar::popFromOpenList()
{
    SearchNode* top = m_open.top();
    m_open.pop(m_coin);
    unlinkFromChain(top, m_buckets[bucketOf(top)].open);
}

// The newest node goes in front, so walking the list visits the expanded nodes latest first.
void AStar::pushOnClosedList(SearchNode* node)
{
    node->mPrev = nullptr;
    node->mNext = m_closedList;
    if (m_closedList != nullptr)
        m_closedList->mPrev = node;
    m_closedList = node;
    SearchNode*& chain = m_buckets[bucketOf(node)].closed;
    node->mHashNext = chain;
    chain = node;
}

// A node without a predecessor changes the head only if it is the head, so one that is in no list
// does no harm.
void AStar::unlinkFromList(SearchNode* node, SearchNode*& listHead)
{
    if (node->mPrev != nullptr)
        node->mPrev->mNext = node->mNext;
    else if (listHead == node)
        listHead = node->mNext;
    if (node->mNext != nullptr)
        node->mNext->mPrev = node->mPrev;
    node->mPrev = nullptr;
    node->mNext = nullptr;
}

void AStar::popFromClosedList(SearchNode* node)
{
    unlinkFromChain(node, m_buckets[bucketOf(node)].closed);
    unlinkFromList(node, m_closedList);
}

// Runs without a deadline, so true means that the goal was reached.
bool AStar::search(AStarType* type)
{
    bool timedOut = false;
    return run(type, false, timedOut, nullptr);
}

// True covers both a reached goal and a spent budget, so timedOut must be read as well. On a
// resume the type passed in is ignored and the stored clone carries on.
bool AStar::performSearch(AStarType* type, bool resume, bool& timedOut, const double& budgetSeconds)
{
    return run(type, resume, timedOut, &budgetSeconds);
}

bool AStar::run(AStarType* type, bool resume, bool& timedOut, const double* budgetSeconds)
{
    timedOut = false;
    const double deadline = budgetSeconds != nullptr ? searchClock() + *budgetSeconds : 0.0;
    // The ties draw from the copy; the type may draw too, so each of its
    // calls meets the generator as the draws so far left it.
    const auto handBack = [this] { sarn::Rand.setSeed(static_cast<std::int32_t>(m_coin.state)); };
    const auto takeUp = [this] { m_coin.state = static_cast<std::uint32_t>(sarn::Rand.getSeed()); };
    if (resume && !m_type)
        return false; // nothing is suspended
    if (!resume) {
        restoreLists();
        if (type == nullptr)
            return false;
        // The search works on its own clone because it may outlive this call when it is suspended.
        m_type = type->clone();
        m_totalCost = 0;
        m_numCosts = 0;
        m_expansions = 0;
        m_goalNode = getNewNode();
        m_startNode = getNewNode();
        if (m_goalNode == nullptr || m_startNode == nullptr) {
            restoreLists();
            return false;
        }
        m_type->getGoalNode(*m_goalNode);
        m_goalNode->mG = m_goalNode->mH = m_goalNode->mF = 0;
        m_goalNode->mParent = nullptr;
        m_type->getStartNode(*m_startNode);
        m_startNode->mG = 0;
        m_startNode->mH = m_type->distanceEstimateToGoal(m_startNode->mPos);
        m_startNode->mF = m_startNode->mH;
        m_startNode->mParent = nullptr;
        // The counter is lowered before it is tested, so a value of 10 allows nine expansions. It
        // is not renewed on a resume, so the limit covers all slices of a search together.
        m_stepsLeft = std::min(m_type->mMaxSteps, m_maxNodes);
        m_slots = std::clamp(m_type->mMaxSuccessors, 0, c_scratchSlots);
        m_numSuccessors = m_slots;
        std::fill_n(m_successors, m_numSuccessors, nullptr);
        takeUp();
        pushOnOpenList(m_startNode);
    }

    enum class Stop { Time, Exhausted, Steps, Nodes, Goal };
    Stop stop;
    SearchNode* current = m_startNode;
    // On a resume others may have drawn from the generator since, so the copy is refreshed. In a
    // new search the single push into an empty heap drew nothing, so no draw is lost.
    takeUp();
    for (;;) {
        // Tested before a node is taken out, so a suspended search has all its open nodes in the
        // heap and can simply go on. A budget of zero suspends before the first expansion.
        if (budgetSeconds != nullptr && deadline <= searchClock()) {
            stop = Stop::Time;
            break;
        }
        if (m_open.empty()) {
            stop = Stop::Exhausted;
            break;
        }
        if (--m_stepsLeft <= 0) {
            stop = Stop::Steps;
            break;
        }
        current = topFromOpenList();
        popFromOpenList();
        ++m_expansions;
        handBack();
        // The goal is tested when it is taken out, not when it is first seen, so a cheaper way
        // found while it waits can still replace the first one.
        if (m_type->isGoal(*current)) {
            takeUp();
            stop = Stop::Goal;
            break;
        }
        bool outOfNodes = false;
        // Only slots below the last offered count can have been emptied. With 8 slots and 3
        // offered, slots 0 to 2 may need a new node while 3 to 7 still hold theirs; the first
        // round covers them all.
        for (int i = 0; i < m_numSuccessors; ++i)
            if (m_successors[i] == nullptr && (m_successors[i] = getNewNode()) == nullptr)
                outOfNodes = true;
        if (outOfNodes) {
            takeUp();
            stop = Stop::Nodes;
            break;
        }
        const int offered = m_type->newPositionsAndCosts(*current, m_successors, m_costs);
        takeUp();
        // A type may not hand back more than the slots it was given; every
        // slot below the type's maximum holds a node at this point.
        m_numSuccessors = std::clamp(offered, 0, m_slots);
        std::int64_t totalCost = m_totalCost;
        for (int i = 0; i < m_numSuccessors; ++i) {
            const std::int32_t cost = clampedCost(m_costs[i]);
            SearchNode* scratch = m_successors[i];
            bool inOpen = false, inClosed = false;
            // If the type offers one place twice in the same round, the second offer finds the
            // first already open and competes with it on cost.
            SearchNode* node = getNode(scratch, &inOpen, &inClosed);
            totalCost += cost;
            // Summed in 64 bits and clamped, since a wrapped negative cost would put the node at
            // the front of the heap.
            const std::int32_t g = sarn::saturated(std::int64_t(current->mG) + cost);
            // An equal cost passes here: for an open node at 10, an offer of 12 is dropped and one
            // of 10 makes the current node its parent.
            if (inOpen && node->mG < g)
                continue;
            // Reopening a closed node is for a cheaper way only: at an equal
            // cost the search would expand the same ground again and again
            // wherever many ways tie, as on open ground.
            if (inClosed && node->mG <= g)
                continue;
            node->mG = g;
            node->mParent = current;
            node->mH = scratch->mH;
            node->mF = sarn::saturated(std::int64_t(node->mH) + g);
            node->mLevel = scratch->mLevel;
            // A new node now belongs to the search, so its slot is emptied; otherwise the next
            // expansion would overwrite a filed node. For a known place the scratch node stays in
            // its slot and is used again.
            if (!inOpen && !inClosed)
                m_successors[i] = nullptr;
            // Must come before the push, which reuses the mHashNext link that still holds the
            // closed chain together.
            if (inClosed)
                popFromClosedList(node);
            if (!inOpen)
                pushOnOpenList(node);
            else
                m_open.notify(node, m_coin);
        }
        m_totalCost = totalCost;
        m_numCosts += m_numSuccessors;
        pushOnClosedList(current);
    }
    handBack();

    m_lastNode = current;
    // The type is kept, which is what allows a resume and makes chain() give no path yet.
    if (stop == Stop::Time) {
        timedOut = true;
        return true;
    }
    // Dropping the type rules out a resume, while the nodes stay because the path is read from
    // their parent links.
    if (stop == Stop::Goal) {
        m_type.reset();
        m_found = true;
        return true;
    }
    restoreLists();
    return false;
}

// Follows the parents back from the goal and reverses them, so the path runs from the start node,
// included, to the goal. The next call overwrites the returned vector.
std::vector<SearchNode*>& AStar::chain()
{
    m_chain.clear();
    if (!m_found || m_type)
        return m_chain;
    // A parent chain can never be longer than the nodes handed out.
    for (SearchNode* n = m_lastNode; n != nullptr && static_cast<int>(m_chain.size()) < m_nodeCount; n = n->mParent)
        m_chain.push_back(n);
    std::reverse(m_chain.begin(), m_chain.end());
    return m_chain;
}

// Releases the search once the path is copied, so a second call returns 0. The other makePath
// overloads leave it in place and can be repeated.
int AStar::makePath(IPathBuffer& out)
{
    const std::vector<SearchNode*>& nodes = chain();
    if (nodes.empty())
        return 0; // no finished search; a suspended one keeps its nodes
    for (const SearchNode* n : nodes)
        out.push_back(MapPos(n->mPos.x, n->mLevel, n->mPos.z));
    const int n = static_cast<int>(nodes.size());
    restoreLists();
    return n;
}

// A path longer than max loses its far end: of ten nodes with max 4, the four nearest the start
// are written. A negative max counts as 0.
int AStar::makePath(MapPos* out, int max, int* levels)
{
    const std::vector<SearchNode*>& nodes = chain();
    const int n = std::min(static_cast<int>(nodes.size()), std::max(max, 0));
    for (int k = 0; k < n; ++k) {
        out[k] = nodes[static_cast<std::size_t>(k)]->mPos;
        if (levels != nullptr)
            levels[k] = nodes[static_cast<std::size_t>(k)]->mLevel;
    }
    return n;
}

// Appends behind what the ring already holds, limited by its free places; the unnamed count has no
// effect. With 3 entries present and a path of 5 that fits, positions go to 3 to 7 but levels to 0
// to 4.
int AStar::makePath(sarn::WrappedArray<MapPos>& ring, int, int* levels)
{
    const std::vector<SearchNode*>& nodes = chain();
    const std::int32_t before = ring.size();
    const int n = std::min(static_cast<int>(nodes.size()), static_cast<int>(ring.freePlaces()));
    ring.advanceEnd(n);
    for (int k = 0; k < n; ++k) {
        ring.insert(before + k, nodes[static_cast<std::size_t>(k)]->mPos);
        if (levels != nullptr)
            levels[k] = nodes[static_cast<std::size_t>(k)]->mLevel;
    }
    return n;
}

// Writes the expanded nodes, latest first, rather than a path. It needs no reached goal, so it
// also works on a suspended search, but a failed one has already released its nodes. The walked
// count bounds each walk by the nodes handed out.
int AStar::makeFillPath(MapPos* out, int max, int* levels)
{
    int written = 0;
    int walked = 0;
    for (SearchNode* n = m_closedList; n != nullptr && written < max && walked < m_nodeCount; n = n->mNext, ++walked) {
        out[written] = n->mPos;
        if (levels != nullptr)
            levels[written] = n->mLevel;
        ++written;
    }
    walked = 0;
    for (SearchNode* n = m_openList; n != nullptr && written < max && walked < m_nodeCount; n = n->mNext, ++walked) {
        out[written] = n->mPos;
        if (levels != nullptr)
            levels[written] = n->mLevel;
        ++written;
    }
    return written;
}

// Keeps the list rising by mF. At each equal node a random bit decides whether to stop in front of
// it, so a 5 put into 3, 5, 5, 8 may land before, between or behind the fives. Removal must be
// given the same table.
void AStar::pushOnList(SearchNode* node, SearchNode*& listHead, SearchNode** table)
{
    SearchNode* before = nullptr;
    SearchNode* at = listHead;
    while (at != nullptr) {
        if (at->mF > node->mF || (at->mF == node->mF && binaryRand() != 0))
            break;
        before = at;
        at = at->mNext;
    }
    node->mPrev = before;
    node->mNext = at;
    if (before != nullptr)
        before->mNext = node;
    else
        listHead = node;
    if (at != nullptr)
        at->mPrev = node;
    SearchNode*& bucket = table[listBucketOf(node)];
    node->mHashNext = bucket;
    bucket = node;
}

// A null node stands for the head, which has the lowest mF; on an empty list nothing happens.
void AStar::popFromList(SearchNode* node, SearchNode*& listHead, SearchNode** table)
{
    if (node == nullptr)
        node = listHead;
    if (node == nullptr)
        return;
    unlinkFromChain(node, table[listBucketOf(node)]);
    unlinkFromList(node, listHead);
}

// Reads one stored bit per call, index 70 being bit 6 of word 2, so the sequence repeats after 256
// calls. It leaves the shared generator untouched.
int AStar::binaryRand()
{
    const int bit = static_cast<int>((m_randBits[m_randIndex / 32] >> (m_randIndex % 32)) & 1u);
    ++m_randIndex; // wraps from 255 to 0
    return bit;
}

} // namespace kelv::vh::ai
