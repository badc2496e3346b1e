/*
 * Builds one side's picture of the map, square by square, in a cycle that can stop when its time
 * is used up and go on in the next call. Two buffers are kept: the published one stays readable
 * while the other is filled, and the last step swaps them. runStep holds the sequence: clear,
 * gather information handles, enter each information into its square's temperature tree and the
 * side totals, copy the trees into flat maps, smooth those, and derive status and security. The
 * status of the previous cycle feeds into the next, so the buffers are not independent.
 */
#include "ai/strategy/SAIMap.h"

#include <cmath>
#include <limits>

#include "ai/core/IAIEnvironment.h"
#include "ai/core/IAISettings.h"
#include "ai/knowledge/AIInformationGrid.h"
#include "ai/knowledge/AIObject.h"
#include "ai/knowledge/AIObjectPlugIns.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "ai/knowledge/Information.h"
#include "ai/knowledge/InformationPlugIns.h"
#include "ai/knowledge/InformationPool.h"
#include "io/Clock.h"

namespace kelv::vh::ai {

namespace {

using SC = StrategyConditionEnums;

// Informations too uncertain to keep leave the side's grids.
class SecurityPredicate final : public IAIInformationGridPredicate {
public:
    // Handed to the grids as the purge filter, so true means that the entry goes. The limit is
    // strict: a security of exactly 0.1 stays, and null is not matched.
    bool includeInformation(Information* information) const override
    {
        return information && information->getSecurity() < 0.1f;
    }
};

ScalarMap pairOf(int x, int y) { return ScalarMap(x, y); }

} // namespace

// The deadline of one update call; the first unit of work in a call is never cut.
class SAIMap::Slice {
public:
    // Turns the budget from seconds into a deadline in microseconds: 0.002 gives 2000 from now. A
    // negative, zero or non-finite budget gives a deadline of now, and the cap keeps the
    // conversion to an integer within range.
    Slice(const sarn::io::IClock& clock, float budget) : m_clock(clock)
    {
        const double micros = std::isfinite(budget) && budget > 0.0f ? static_cast<double>(budget) * 1e6 : 0.0;
        m_deadline = strategicMicros(clock) + static_cast<std::uint64_t>(std::fmin(micros, 1e15));
    }
    // Stays false until something has been done in this call, so each call makes progress even on
    // a zero budget and the cycle cannot stall.
    bool timeUp() const { return m_worked && strategicMicros(m_clock) >= m_deadline; }
    void worked() { m_worked = true; }
    // What a smoothing pass may run to.
    std::uint64_t smoothDeadline() const { return m_worked ? m_deadline : std::numeric_limits<std::uint64_t>::max(); }
    const sarn::io::IClock& clock() const { return m_clock; }

private:
    const sarn::io::IClock& m_clock;
    std::uint64_t m_deadline = 0;
    bool m_worked = false;
};

// Null modifiers or a null clock fall back to the defaults and to the system clock. Both are held
// as plain pointers and used in later updates, so what they point to has to outlive the map.
SAIMap::SAIMap(int side, int mapDimensionX, int mapDimensionY, sarn::Vec2 lowerCorner, sarn::Vec2 upperCorner,
               TemperatureTreeModifiers* modifiers, const sarn::io::IClock* clock)
    : m_side(side), m_dimX(mapDimensionX), m_dimY(mapDimensionY), m_lower(lowerCorner), m_upper(upperCorner),
      m_balanceMap{pairOf(m_dimX, m_dimY), pairOf(m_dimX, m_dimY)},
      m_temperatureMap{pairOf(m_dimX, m_dimY), pairOf(m_dimX, m_dimY)},
      m_staticTemperatureMap{pairOf(m_dimX, m_dimY), pairOf(m_dimX, m_dimY)},
      m_friendlyStrengthMap{pairOf(m_dimX, m_dimY), pairOf(m_dimX, m_dimY)},
      m_enemyStrengthMap{pairOf(m_dimX, m_dimY), pairOf(m_dimX, m_dimY)}, m_scratchMap(m_dimX, m_dimY),
      m_statusMap{StatusMap(m_dimX, m_dimY), StatusMap(m_dimX, m_dimY)},
      m_securityMap{pairOf(m_dimX, m_dimY), pairOf(m_dimX, m_dimY)},
      m_modifiers(modifiers ? modifiers : &TemperatureTreeModifiers::defaults()),
      m_clock(clock ? clock : &sarn::io::systemClock())
{
    for (auto& squares : m_squares)
        squares.resize(cells());
    // Each axis has its own square size: 400 units over 40 columns make squares 10 wide, whatever
    // the depth.
    m_squareXSize = (m_upper.x - m_lower.x) / static_cast<float>(m_dimX);
    m_squareYSize = (m_upper.y - m_lower.y) / static_cast<float>(m_dimY);
    // Half the diagonal of a square, the distance from its centre to a corner: sizes 6 and 8 give
    // 5.
    m_squareBoundingCircleRadius = std::sqrt((m_squareXSize / 2) * (m_squareXSize / 2) +
                                             (m_squareYSize / 2) * (m_squareYSize / 2));
    for (int b = 0; b < 2; ++b) {
        m_friendlyStates[b] = std::make_unique<float[]>(c_states);
        m_enemyStates[b] = std::make_unique<float[]>(c_states);
        clearStates(m_friendlyStates[b].get(), m_enemyStates[b].get());
    }
    // Gives the first buffer a usable picture before any cycle has ended. Its status matters most,
    // because statusRow and updateInformation consult the published status; with Neutral
    // everywhere the first cycle has a defined starting point.
    const int count = static_cast<int>(cells());
    for (int id = 0; id < count; ++id) {
        m_balanceMap[0].at(id) = m_temperatureMap[0].at(id) = m_staticTemperatureMap[0].at(id) = 0.0f;
        m_friendlyStrengthMap[0].at(id) = m_enemyStrengthMap[0].at(id) = 0.0f;
        m_statusMap[0].at(id) = Neutral;
        m_securityMap[0].at(id) = 1.0f;
    }
}

SAIMap::~SAIMap() = default;

// Widened before multiplying, so large dimensions do not overflow int.
std::size_t SAIMap::cells() const { return static_cast<std::size_t>(m_dimX) * static_cast<std::size_t>(m_dimY); }

// The pointer is read at each addition to a tree, so a change made in the middle of a cycle
// affects only the informations still to be entered.
void SAIMap::setTemperatureTreeModifiers(TemperatureTreeModifiers* modifiers)
{
    m_modifiers = modifiers ? modifiers : &TemperatureTreeModifiers::defaults();
}

// Gives the centre of the square. With the corner at 0, squares of 10 and 4 columns, id 6 is
// column 2 of row 1 and its centre is (25, 15). The id must be one of this map's.
sarn::Vec2 SAIMap::getCoordFromSquareId(int id) const
{
    const int column = id % m_dimX;
    const int row = id / m_dimX;
    return {m_lower.x + static_cast<float>(column) * m_squareXSize + 0.5f * m_squareXSize,
            m_lower.y + static_cast<float>(row) * m_squareYSize + 0.5f * m_squareYSize};
}

// The map's second axis runs along world z; height plays no part. Column and row are written even
// when the answer is false, so use them only after true.
bool SAIMap::getSquareId(int& column, int& row, const sarn::Vec3& position) const
{
    // Position as a fraction of the map's extent, scaled to columns: x = 25 on a width of 40 with
    // 4 columns gives 2.5, hence column 2.
    const float x = (position.x - m_lower.x) / (m_upper.x - m_lower.x) * static_cast<float>(m_dimX);
    const float z = (position.z - m_lower.y) / (m_upper.y - m_lower.y) * static_cast<float>(m_dimY);
    // Clamped before the conversion: a position far off (or no number) lies outside.
    auto toInt = [](float v) { return std::isfinite(v) ? static_cast<int>(std::fmax(-1e9f, std::fmin(v, 1e9f))) : -1; };
    column = toInt(x);
    row = toInt(z);
    // Truncation takes a point less than a square below the corner to 0: keep only what lies inside.
    return std::isfinite(x) && std::isfinite(z) && x > -1.0f && z > -1.0f && column >= 0 && column < m_dimX &&
           row >= 0 && row < m_dimY;
}

void SAIMap::clearStates(float* friendly, float* enemy)
{
    for (int i = 0; i < c_states; ++i)
        friendly[i] = enemy[i] = 0.0f;
    // Security is gathered as a product and so must start at 1; from 0 it could not rise. The
    // other totals updateInformation fills are sums and start at 0.
    friendly[SC::Security] = enemy[SC::Security] = 1.0f;
    friendly[SC::UnitConstant] = enemy[SC::UnitConstant] = 1.0f;
}

// ---- the cycle --------------------------------------------------------------------------

bool SAIMap::update(ISAIMapOwner* commander, float budget)
{
    Slice slice(*m_clock, budget);
    // The buffer not being shown. m_current changes only in the last step, so a cycle spread over
    // many calls keeps working on the same one.
    const int b = 1 - m_current;
    for (;;) {
        // False means that the time ran out inside a step; the step number and progress are kept,
        // and the next call takes up from there.
        if (!runStep(slice, commander, b))
            return false;
        if (m_state.step == 0)
            return true; // step 24 flipped the buffers
        // Steps such as collect do not look at the time themselves, so it is also checked between
        // steps.
        if (m_state.step > 1 && slice.timeUp())
            return false;
    }
}

// Applies one row function to the rows still to do. The time is checked before each row, so a row
// is done whole or not at all; stopped before row 12, the next call begins with row 12. Progress
// is left for finish to reset.
bool SAIMap::rows(Slice& slice, int b, void (SAIMap::*row)(int, int))
{
    for (int r = m_state.progress; r < m_dimY; ++r) {
        if (slice.timeUp()) {
            m_state.progress = r;
            return false;
        }
        (this->*row)(b, r);
        slice.worked();
    }
    return true;
}

bool SAIMap::smoothInto(Slice& slice, ScalarMap& source, ScalarMap& destination)
{
    // The pass keeps its own place in m_state.progress, so a false result can be continued by
    // calling again with the same maps.
    if (!source.smooth(destination, slice.smoothDeadline(), m_state.progress, slice.clock()))
        return false;
    slice.worked();
    return true;
}

// One step, or the part of it the time allows; false when the call must stop.
bool SAIMap::runStep(Slice& slice, ISAIMapOwner* commander, int b)
{
    // Progress goes back to 0 because each step counts its own rows or entries; a leftover value
    // would make the next step skip its beginning.
    auto finish = [&] {
        ++m_state.step;
        m_state.progress = 0;
        return true;
    };
    switch (m_state.step) {
    case 0:
        m_state.progress = 0;
        return finish();
    // The buffer still holds the cycle before last, so it has to be emptied before anything is
    // added. The totals are reset only once all rows are done.
    case 1:
        if (!rows(slice, b, &SAIMap::clearRow))
            return false;
        clearStates(m_friendlyStates[b].get(), m_enemyStates[b].get());
        return finish();
    case 2:
        return rows(slice, b, &SAIMap::clearStrengthRow) && finish();
    case 3:
        // Only handles are gathered here. The purge of uncertain entries is asked for with the
        // side's own grids alone, in the next step.
        collect(0, false);
        slice.worked();
        return finish();
    case 4:
        collect(m_side, true);
        slice.worked();
        return finish();
    case 5:
        // The counters come zeroed from make_unique and must exist before step 7, which counts
        // units into them; statusRow reads them, and the last step frees them.
        m_state.friendlyUnits = std::make_unique<std::uint8_t[]>(cells());
        slice.worked();
        return finish();
    case 6:
        m_state.enemyUnits = std::make_unique<std::uint8_t[]>(cells());
        slice.worked();
        return finish();
    case 7: {
        const int count = static_cast<int>(m_state.handles.size());
        // Resumes at the entry where the last call stopped. One entry, with all its secondary
        // objects, is the smallest piece of work and is not split.
        for (int i = m_state.progress; i < count; ++i) {
            if (slice.timeUp()) {
                m_state.progress = i;
                return false;
            }
            // Resolved only now, as the information may have gone since its handle was gathered in
            // an earlier call; null is skipped.
            Information* information = resolveInformation(m_state.handles[static_cast<std::size_t>(i)]);
            slice.worked();
            // Zero security has to be kept out: the side's total is a product, and one such entry
            // would turn it to 0 for the whole cycle.
            if (!information || information->isOfType(ITNoTemperature) || information->getSecurity() == 0.0f)
                continue;
            updateInformation(information, commander, b);
            AIObject* object = information->aiObject();
            int it = -1;
            // Secondary objects are entered through their own information, under the same
            // conditions. The cursor is passed by reference, and -1 after a call means that the
            // object just returned was the last.
            for (AIObject* secondary = object ? object->getFirstSecondaryObject(it) : nullptr; secondary;
                 secondary = it == -1 ? nullptr : object->getSecondaryObject(it)) {
                Information* more = resolveInformation(secondary->getInformation(m_side));
                if (more && !more->isOfType(ITNoTemperature) && more->getSecurity() > 0.0f)
                    updateInformation(more, commander, b);
            }
        }
        // Emptied only after the last entry, so an interrupted step still finds its list and the
        // next cycle starts with a fresh one.
        m_state.handles.clear();
        return finish();
    }
    case 8:
        return rows(slice, b, &SAIMap::temperatureRow) && finish();
    // Each map is smoothed twice, out to the scratch map and back, which leaves the result in its
    // own place. The scratch map is shared by all the maps, so the two passes of one map must stay
    // next to each other.
    case 9:
        return smoothInto(slice, m_temperatureMap[b], m_scratchMap) && finish();
    case 10:
        return smoothInto(slice, m_scratchMap, m_temperatureMap[b]) && finish();
    case 11:
        return smoothInto(slice, m_staticTemperatureMap[b], m_scratchMap) && finish();
    case 12:
        return smoothInto(slice, m_scratchMap, m_staticTemperatureMap[b]) && finish();
    case 13:
        return smoothInto(slice, m_balanceMap[b], m_scratchMap) && finish();
    case 14:
        return smoothInto(slice, m_scratchMap, m_balanceMap[b]) && finish();
    case 15:
        // Comes after the balance has been smoothed, so strength in neighbouring squares can also
        // decide who holds a square.
        return rows(slice, b, &SAIMap::statusRow) && finish();
    case 16:
        return rows(slice, b, &SAIMap::securityRow) && finish();
    case 17:
        return smoothInto(slice, m_securityMap[b], m_scratchMap) && finish();
    case 18:
        return smoothInto(slice, m_scratchMap, m_securityMap[b]) && finish();
    case 19:
        return smoothInto(slice, m_friendlyStrengthMap[b], m_scratchMap) && finish();
    case 20:
        return smoothInto(slice, m_scratchMap, m_friendlyStrengthMap[b]) && finish();
    case 21:
        return smoothInto(slice, m_enemyStrengthMap[b], m_scratchMap) && finish();
    case 22:
        return smoothInto(slice, m_scratchMap, m_enemyStrengthMap[b]) && finish();
    // The commander gets the totals before the swap, so whatever it writes into them is published
    // together with the maps.
    case 23:
        if (commander)
            commander->updateStates(m_friendlyStates[b].get(), m_enemyStates[b].get());
        slice.worked();
        return finish();
    default:
        m_state.friendlyUnits.reset();
        m_state.enemyUnits.reset();
        m_state.step = 0;
        m_state.progress = 0;
        // The swap comes last, once all the maps of the buffer are complete. Step 0 tells update
        // that the cycle has ended.
        m_current = b;
        return true;
    }
}

// Balance is emptied together with the trees because both are only ever added to during the cycle.
void SAIMap::clearRow(int b, int r)
{
    for (int c = 0; c < m_dimX; ++c) {
        const int id = r * m_dimX + c;
        m_squares[b][static_cast<std::size_t>(id)].getTemperatureTree().reset();
        m_balanceMap[b].at(id) = 0.0f;
    }
}

void SAIMap::clearStrengthRow(int b, int r)
{
    for (int c = 0; c < m_dimX; ++c)
        m_friendlyStrengthMap[b].at(c, r) = m_enemyStrengthMap[b].at(c, r) = 0.0f;
}

// Copies two values of each tree, the top and the static node, into flat maps, since smoothing
// works on maps. Has to wait until every information has been entered.
void SAIMap::temperatureRow(int b, int r)
{
    for (int c = 0; c < m_dimX; ++c) {
        const TemperatureTree& tree = m_squares[b][static_cast<std::size_t>(r * m_dimX + c)].getTemperatureTree();
        m_temperatureMap[b].at(c, r) = tree.getTemperature(TTNTop);
        m_staticTemperatureMap[b].at(c, r) = tree.getTemperature(TTNStatic);
    }
}

// Derives the new status from the old one, the smoothed balance and the units counted in the
// square. It reads the published buffer and writes the other, so no square sees a half-updated
// status.
void SAIMap::statusRow(int b, int r)
{
    for (int c = 0; c < m_dimX; ++c) {
        const int id = r * m_dimX + c;
        const Status old = m_statusMap[m_current].at(id);
        const float v = m_balanceMap[b].at(id);
        const int f = m_state.friendlyUnits ? m_state.friendlyUnits[static_cast<std::size_t>(id)] : 0;
        const int e = m_state.enemyUnits ? m_state.enemyUnits[static_cast<std::size_t>(id)] : 0;
        const bool units = f > 0 || e > 0;
        Status& out = m_statusMap[b].at(id);
        switch (old) {
        case Owned:
            // With no units, an owned square whose balance falls below 0.001 becomes Neutral,
            // however negative it is; if it stays negative it turns Hostile in the next cycle.
            // With units it goes straight to Hostile, but only when the balance is negative and no
            // friendly unit is there. At -3 with one enemy it is lost; with a friendly unit beside
            // it, it stays Owned.
            out = !units ? (v < 0.001f ? Neutral : Owned) : (v < 0.0f && f == 0 ? Hostile : Owned);
            break;
        case Hostile:
            // The mirror image of the owned case, with the signs and the two counts exchanged.
            out = !units ? (v > -0.001f ? Neutral : Hostile) : (v > 0.0f && e == 0 ? Owned : Hostile);
            break;
        case Neutral:
            // Leaving Neutral takes a balance on one side and no unit of the other, so a contested
            // square stays as it is.
            out = v > 0.0f && e == 0 ? Owned : (v < 0.0f && f == 0 ? Hostile : Neutral);
            break;
        default:
            break;
        }
    }
}

void SAIMap::securityRow(int b, int r)
{
    for (int c = 0; c < m_dimX; ++c)
        m_securityMap[b].at(c, r) =
            m_squares[b][static_cast<std::size_t>(r * m_dimX + c)].getTemperatureTree().getSecurity(TTNTop);
}

// Adds the handles of both of a side's grids, units and the rest, to the common list. Without an
// environment, or where a grid is missing, nothing is added.
void SAIMap::collect(int side, bool purge)
{
    IAIEnvironment* environment = IAIEnvironment::instance;
    if (!environment)
        return;
    static const SecurityPredicate uncertain;
    for (const bool units : {true, false})
        if (IAIInformationGrid* grid = environment->getInformationGrid(side, units))
            grid->getAllInformation(m_state.handles, nullptr, purge ? &uncertain : nullptr);
}

void SAIMap::countUnit(std::uint8_t* counts, int id)
{
    // Saturates: a square crowded past 255 still counts as holding units.
    std::uint8_t& count = counts[static_cast<std::size_t>(id)];
    if (count < 255)
        ++count;
}

// ---- one information --------------------------------------------------------------------

void SAIMap::updateInformation(Information* information, const ISAIMapOwner* commander, int buffer)
{
    int column = 0;
    int row = 0;
    // An information outside the map is passed over entirely: it enters neither a tree nor the
    // side totals.
    if (!information || !getSquareId(column, row, information->getPosition()))
        return;
    const int id = row * m_dimX + column;
    TemperatureTree& tree = m_squares[buffer][static_cast<std::size_t>(id)].getTemperatureTree();

    const int infoSide = information->getSide();
    // Friend is asked first and excludes enemy, so a side in both masks counts as a friend.
    // Without a commander every record is neutral.
    bool isFriend = commander && commander->isFriend(infoSide);
    bool isEnemy = !isFriend && commander && commander->isEnemy(infoSide);
    const bool neutral = !isFriend && !isEnemy;
    // A neutral record feeds the nodes of whoever held its square in the last cycle.
    bool feedsFriend = isFriend;
    bool feedsEnemy = isEnemy;
    if (neutral) {
        const Status held = m_statusMap[m_current].at(id);
        feedsFriend = held == Owned;
        // A square held by nobody counts its neutral records on the hostile side, so one of the
        // two feeds is set for each known status.
        feedsEnemy = held == Hostile || held == Neutral;
    }

    auto* unit = plugInOf<IPIUnit>(information, IPKUnit);
    auto* mobile = plugInOf<IPIMobile>(information, IPKMobile);
    auto* physical = plugInOf<IPIPhysical>(information, IPKPhysical);
    AIObject* object = information->aiObject();
    bool occupied = false;
    if (unit && object)
        if (auto* live = dynamic_cast<AIObjectUnit*>(object->getAIPlugIn(3)))
            occupied = live->isOccupied();
    // Full weight needs a unit of a known side whose live object is occupied; empty vehicles,
    // neutral records and things that are no units count three quarters.
    const float weight = !neutral && unit && occupied ? 1.0f : 0.75f;

    const core::IAISettings* settings = core::IAISettings::instance;
    // Without settings the full sizes are assumed. The loops below are also bounded by the arrays,
    // so a larger setting cannot run past them.
    const int battle = settings ? settings->getNBattleStrengths() : 6;
    const int strategic = settings ? settings->getNStrategicStrengths() : 2;
    float s[6] = {};
    float total = 0.0f;
    float ss[2] = {};
    if (unit) {
        const float* strengths = unit->getBattleStrengths();
        // A strength that is negative or not a number becomes 0, so it cannot lower the total or
        // spoil the sums it enters.
        for (int k = 0; k < 6 && k < battle; ++k)
            s[k] = strengths[k] > 0.0f ? strengths[k] : 0.0f;
        for (const float v : s)
            total += v;
        const auto& strat = unit->getStrategicStrengths();
        for (std::size_t k = 0; k < 2 && static_cast<int>(k) < strategic; ++k)
            ss[k] = strat[k];
    }
    // Remembered before anything is added; the last line needs it to find this record's own
    // effect.
    const float old = tree.getTemperature(TTNTop);

    // Null for a neutral record, so each use below has to stay behind a test for a known side.
    float* V = isFriend ? m_friendlyStates[buffer].get() : (isEnemy ? m_enemyStates[buffer].get() : nullptr);
    if (!neutral) {
        // Counts only units, whereas the strength map and the security product take in every
        // record of a known side. These counts are what let statusRow tell a held square from an
        // empty one.
        if (unit)
            countUnit(isFriend ? m_state.friendlyUnits.get() : m_state.enemyUnits.get(), id);
        (isFriend ? m_friendlyStrengthMap : m_enemyStrengthMap)[buffer].at(id) += total;
        // Doubt multiplies: records with 0.9 and 0.8 leave the side at 0.72, so the value falls as
        // uncertain records add up.
        V[SC::Security] *= information->getSecurity();
        if (unit) {
            const int n = strategic >= 1 && strategic <= 2 ? strategic : 2;
            // Despite the name, a sum over the units of each one's average: strengths 3 and 5 add
            // 4. With one strategic strength set, only the first counts.
            V[SC::AverageStrategicStrength] += (n == 2 ? ss[0] + ss[1] : ss[0]) / static_cast<float>(n);
            V[SC::AttackStrategicStrength] += ss[0];
            V[SC::DefenceStrategicStrength] += ss[1];
        }
    }

    const unsigned types = information->getTypes();
    const float basic = information->getBasicTemp();
    const float sign = isFriend ? 1.0f : -1.0f;
    auto strengthsInto = [&](TemperatureTreeNode node) {
        tree.addTemperature(m_modifiers, node, s, weight, information->getSecurity());
    };
    auto valueInto = [&](TemperatureTreeNode node) {
        tree.addTemperature(m_modifiers, node, weight * basic, information->getSecurity());
    };
    // Picks one node out of four by the side fed and by whether the information has a mobile
    // plug-in. A record that feeds neither side adds nothing.
    auto sideNode = [&](TemperatureTreeNode friendMobile, TemperatureTreeNode friendFixed,
                        TemperatureTreeNode hostileMobile, TemperatureTreeNode hostileFixed) {
        if (feedsFriend)
            strengthsInto(mobile ? friendMobile : friendFixed);
        else if (feedsEnemy)
            strengthsInto(mobile ? hostileMobile : hostileFixed);
    };
    // Worked out before the loop because the airfield and transport cases need it, whatever the
    // order of the bits.
    const bool naval = (types >> ITNaval & 1u) != 0;
    // Types are a bit set and each bit is handled on its own, so one record can feed several nodes
    // and totals, such as ground and artillery together.
    for (int bit = 0; bit < 30; ++bit) {
        if ((types >> bit & 1u) == 0)
            continue;
        switch (bit) {
        case ITProduction:
            strengthsInto(TTNProduction);
            break;
        case ITAmmunition:
            valueInto(TTNSuppliesAmmunition);
            break;
        case ITRepair:
            valueInto(TTNSuppliesRepair);
            break;
        case ITAir:
            sideNode(TTNFriendAirMobile, TTNFriendAirFixed, TTNHostileAirMobile, TTNHostileAirFixed);
            if (!neutral) {
                // Air units move the balance by 1, ground units by 2 and naval units by 4. A
                // friendly ground unit and an enemy ship in one square give 2 - 4 = -2, before
                // smoothing.
                m_balanceMap[buffer].at(id) += sign;
                V[SC::Bomber] += s[CSTHeavyArmour];
                V[SC::Air] += total;
                V[SC::AntiAir] += s[CSTAir];
                V[SC::AntiTank] += s[CSTHeavyArmour];
            }
            break;
        case ITGround:
            sideNode(TTNFriendGroundMobile, TTNFriendGroundFixed, TTNHostileGroundMobile, TTNHostileGroundFixed);
            if (!neutral) {
                V[SC::AntiAir] += s[CSTAir];
                V[SC::AntiTank] += s[CSTHeavyArmour];
                m_balanceMap[buffer].at(id) += 2.0f * sign;
                // Goes by the unit's own kind of armour, not by what it can fight: it must itself
                // be heavily armoured for its strength against heavy armour to count here.
                if (physical && physical->getStrengthType() == CSTHeavyArmour)
                    V[SC::HeavyAttack] += s[CSTHeavyArmour];
                if (mobile && object) {
                    auto* live = dynamic_cast<AIObjectMobile*>(object->getAIPlugIn(2));
                    // Needs the live object's template for the top speed; a unit without one is
                    // not counted as fast.
                    if (live && live->getTemplate() && live->getTemplate()->m_maxSpeed >= m_fastThreshold)
                        V[SC::FastAttack] += total;
                }
            }
            break;
        case ITNaval:
            sideNode(TTNFriendNavalMobile, TTNFriendNavalFixed, TTNHostileNavalMobile, TTNHostileNavalFixed);
            if (!neutral) {
                if (physical && physical->getStrengthType() == CSTNavalArmour)
                    V[SC::BattleShip] += s[CSTNavalArmour];
                V[SC::Naval] += total;
                V[SC::AntiAir] += s[CSTAir];
                m_balanceMap[buffer].at(id) += 4.0f * sign;
            }
            break;
        case ITControlpoint:
            strengthsInto(TTNControlPoint);
            break;
        case ITRadar:
            valueInto(TTNRadar);
            break;
        case ITAirfield:
            valueInto(TTNAirfield);
            // An airfield that is also mobile and naval is counted as one carrier, whatever its
            // strength.
            if (!neutral && mobile && naval)
                V[SC::Carrier] += 1.0f;
            break;
        case ITTransportation:
            if (!neutral && mobile && naval)
                V[SC::LCVP] += 1.0f;
            break;
        case ITArtillery:
            if (feedsFriend)
                strengthsInto(TTNFriendArtillery);
            else if (feedsEnemy)
                strengthsInto(TTNHostileArtillery);
            if (!neutral)
                V[SC::Artillery] += total;
            break;
        case ITEditors:
            valueInto(TTNEditors);
            break;
        case ITSoldier:
            if (!neutral)
                V[SC::Infantery] += total;
            break;
        case ITTargetTemperature:
            // Two nodes only: whatever does not feed the friendly side goes to the hostile one,
            // including a neutral record in a square nobody holds.
            valueInto(feedsFriend ? TTNFriendly : TTNHostile);
            break;
        default:
            break;
        }
    }
    // Stores how far this record moved the top temperature of its square: from 2.0 to 2.6 gives
    // 0.6. It is the step at the moment of entry, so it can depend on what was entered before, and
    // smoothing has no part in it.
    information->setTemp(tree.getTemperature(TTNTop) - old);
}

} // namespace kelv::vh::ai
