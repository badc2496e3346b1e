// Object, template and player references as command arguments and results.
#include "WorldCommandFixture.h"
#include "world/commands/WorldCodecs.h"

namespace vhtest::world {
namespace {

using WorldCodecsTest = WorldCommandsTest;

// Returns what the codec leaves in a variable that already holds old. Passing a non-null old shows
// whether a failed lookup writes null or leaves the previous reference in place.
template <class T>
T readAfter(T old, const std::string& text)
{
    ConsoleCodec<T>::read(text, old);
    return old;
}

TEST_F(WorldCodecsTest, AnObjectIsAnIdOrAName)
{
    IObject* unnamed = make(OFCollision); // ids are grid ids
    IObject* idle = make(OFCollision);
    idle->setName("idle");
    make(OFCollision)->setName("id99999"); // no object has that id: found by neither
    // The grid assigns the id, so the test takes it from the object instead of assuming a number.
    const std::string id = std::to_string(unnamed->m_id);
    struct ReadCase {
        std::string text;
        IObject* found;
    };
    const ReadCase cases[] = {
        {"id" + id, unnamed}, {"ID" + id + " rest", unnamed}, {"IDLE", idle}, {"nothing", nullptr},
        {"", nullptr},        {"id99999", nullptr},
    };
    // Each read starts from idle, so the null results prove that an unknown name, an unknown id or
    // an empty text replaces the old reference.
    for (const ReadCase& c : cases)
        EXPECT_EQ(readAfter<IObject*>(idle, c.text), c.found) << c.text;
    // An object without a name is written as "id" and its number, a form the reader accepts, so
    // both kinds can be found again from their text.
    EXPECT_EQ(ConsoleCodec<IObject*>::write(unnamed), "id" + id);
    EXPECT_EQ(ConsoleCodec<IObject*>::write(idle), "idle");
    EXPECT_EQ(ConsoleCodec<IObject*>::write(nullptr), "NoObject");
}

TEST_F(WorldCodecsTest, TemplatesAndPlayersAreNames)
{
    using Template = const IObjectTemplate*;
    // Just the first word is looked up, and case doesn't matter: "THING more" finds the template
    // called thing.
    EXPECT_EQ(readAfter<Template>(nullptr, "THING more"), m_template);
    EXPECT_EQ(readAfter<Template>(m_template, "other"), nullptr);
    EXPECT_EQ(readAfter<IObjectTemplate*>(nullptr, "thing"), m_template);
    EXPECT_EQ(ConsoleCodec<Template>::write(m_template), "thing");
    EXPECT_EQ(ConsoleCodec<IObjectTemplate*>::write(nullptr), "NoObjectTemplate");

    // The fixture's destructor removes and releases this player, so the test must not release it
    // itself.
    IPlayer* alice = m_players.createPlayer(CID_Player, "Alice", -1);
    EXPECT_EQ(readAfter<IPlayer*>(nullptr, "alice"), alice);
    EXPECT_EQ(readAfter<IPlayer*>(alice, "bob"), nullptr);
    EXPECT_EQ(ConsoleCodec<IPlayer*>::write(alice), "Alice");
    EXPECT_EQ(ConsoleCodec<IPlayer*>::write(nullptr), "NoPlayer");
}

} // namespace
} // namespace vhtest::world
