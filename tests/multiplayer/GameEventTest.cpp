/*
 * Checks the bit-level form of network events: events are built, written to bytes, and read back
 * through the maker registered for the id in their first seven bits. One table of samples drives
 * the round trip and truncation test, while other tests build streams by hand or read written ones
 * field by field to pin order, text limits and ranges. The rest covers the maker registry, type
 * names, event lists and what an event does once the remote side has confirmed it. The makers must
 * be registered before an event can be read, so the fixture does that first.
 */
#include <cstring>
#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "base/MemoryPool.h"
#include "multiplayer/ConnectionEvents.h"
#include "multiplayer/PlayerEvents.h"
#include "multiplayer/SessionFakes.h"
#include "support/DebugRecorder.h"

using namespace kelv::vh;
using kelv::sarn::io::BitStream;
using kelv::sarn::io::BSRead;
using vhtest::EventPtr;

namespace {

// gtest builds a new fixture for each TEST_F, so initEvents runs again before every test here and
// has to bear repeated calls in one process.
class GameEventTest : public ::testing::Test {
protected:
    void SetUp() override { GameEvent::initEvents(); }
};

struct Sample {
    const char* name;
    // Hands over a newly allocated event on each call; the caller takes it into an EventPtr.
    std::function<StreamableEvent*()> make;
    // Counts the seven type bits too and is not rounded up to bytes: an id followed by one 32-bit
    // value is 7 + 32 = 39.
    unsigned bits;
};

// Nine letters and a zero. The challenge travels as a fixed block of 80 bits without a length, so
// the array has to stay ten bytes long.
const char c_challenge[10] = {'q', 'w', 'e', 'r', 't', 'y', 'u', 'i', 'o', 0};

// The sizes are literals, so a changed field width shows up even when writer and reader still
// agree with each other. Map, for example, takes 7 type bits, 1 flag, 24 bits for two lengths and
// a number, and 6 characters: 7 + 1 + 24 + 48 = 80. A new event needs a row here to be covered by
// the round trip test.
std::vector<Sample> samples()
{
    return {
        {"Ack", [] { return new AckEvent(0xDEADBEEF); }, 39},
        {"Debug", [] { return new DebugEvent(-5); }, 39},
        {"Simulation", [] { return new SimulationEvent(true, 12.5f); }, 40},
        {"ConnectionType", [] { return new ConnectionTypeEvent(6); }, 10},
        {"UpdateRate", [] { return new UpdateRateEvent(15); }, 15},
        {"Map", [] { return new MapEvent(true, "abc", 2, "mod"); }, 80},
        {"Challenge", [] { return new ChallengeEvent(c_challenge, "vh", 7, nullptr); }, 207},
        {"ChallengeResponse", [] { return new ChallengeResponseEvent(1, 2, 3, -1, "stats"); }, 392},
        {"GameRules", [] { return new GameRulesEvent(true, false, 0.5f, 2.0f, 900, 61, true); }, 138},
        {"WelcomeMsg", [] { return new WelcomeMsgEvent(2, "hi"); }, 47},
        {"ResetMap", [] { return new ResetMapEvent(600); }, 39},
        {"CheckSum",
         [] {
             // The two lengths count bits, not characters: 7 + 8 + 3 + 8 + 2 + 32 = 60. The
             // strings hold just those bits, 5 being 101 in three bits and 2 being 10 in two.
             auto* e = new CheckSumEvent;
             e->firstLength = 3;
             std::strcpy(e->firstName, "\x05");
             e->secondLength = 2;
             std::strcpy(e->secondName, "\x02");
             e->checksum = 77;
             return e;
         },
         60},
        {"ServerInfo", [] { return new ServerInfoEvent("bf", "vh6620", "map1"); }, 127},
        {"ServerInfo2", [] { return new ServerInfoEvent2("srv"); }, 39},
        {"GameStatusPlaying", [] { return new GameStatusEvent(GameStatus::EndGame, "", ""); }, 15},
        {"GameStatusRestart", [] { return new GameStatusEvent(GameStatus::Restart, "1234", "abc"); }, 87},
        {"TimerSync", [] { return new TimerSyncEvent(900, 33); }, 71},
        {"DataBaseComplete", [] { return new DataBaseCompleteEvent(513, 514); }, 39},
        {"DatabaseCompleteAck", [] { return new DatabaseCompleteAckEvent; }, 7},
        {"SetLevel",
         [] {
             auto* e = new SetLevelEvent;
             StreamableEvent::copyText(e->levelPath, 64, "levels/demo");
             e->team2Tickets = 300;
             e->timeLimit = 1200;
             e->gamePlayMode = 2;
             return e;
         },
         1175},
        {"SessionId",
         [] {
             // The id takes its whole 64-byte field whatever the length of the text: 7 + 64 * 8 =
             // 519.
             auto* e = new SessionIdEvent;
             StreamableEvent::copyText(e->sessionId, 64, "abc_ClientID_3");
             return e;
         },
         519},
        {"RemoteCommand", [] { return new RemoteCommandEvent("pw", "game.say hi"); }, 591},
        {"CreatePlayer",
         [] {
             auto* e = new CreatePlayerEvent;
             e->team = 2;
             e->spawnGroup = 9;
             e->flag = true;
             e->playerId = 7;
             e->playerNetworkableId = 600;
             e->kitId = 601;
             e->isAI = true;
             e->setName("Soldier");
             return e;
         },
         344},
        {"CreatePlayerAck", [] { return new CreatePlayerAckEvent(3); }, 15},
        {"CreateObject",
         [] {
             auto* e = new CreateObjectEvent;
             e->templateId = 9;
             e->objectId = 700;
             return e;
         },
         56},
        {"CreateObjectPlaced",
         [] {
             // Position and rotation add six 32-bit floats to the size of the row above: 56 + 192
             // = 248.
             auto* e = new CreateObjectEvent;
             e->hasTransform = true;
             e->position = {1, 2, 3};
             e->rotation = {4, 5, 6};
             return e;
         },
         248},
        {"CreateMultipleObjects",
         [] {
             // Fifteen is the largest count that can be written; RangedFieldsOutOfRangeFailToWrite
             // shows sixteen failing.
             auto* e = new CreateMultipleObjectsEvent;
             e->firstObjectId = 100;
             e->count = 15;
             return e;
         },
         59},
        {"DestroyObject", [] { return new DestroyObjectEvent(700); }, 23},
        {"DestroyPlayer", [] { return new DestroyPlayerEvent(7); }, 15},
        {"Suicide", [] { return new SuicideEvent; }, 7},
        {"SetDefaultVehicle", [] { return new SetDefaultVehicleEvent(4, 0xFFFF); }, 31},
        {"ExitVehicle", [] { return new ExitVehicleEvent(255, true); }, 16},
        {"SetPlayerName", [] { return new SetPlayerNameEvent(9, "Bob"); }, 55},
        {"SetPlayerNameEmpty", [] { return new SetPlayerNameEvent(9, ""); }, 31},
        {"SetTempCamera", [] { return new SetTempCameraEvent(513); }, 23},
        {"HandlePickup", [] { return new HandlePickupEvent(2, 900); }, 31},
        {"ReqScoutCamera", [] { return new ReqScoutCameraEvent(1, 40000); }, 31},
        {"SpawnRequest", [] { return new SpawnRequestEvent(3, 2); }, 23},
        {"SetTeam", [] { return new SetTeamEvent(6, 2); }, 23},
        {"TriggerObjectSpawner", [] { return new TriggerObjectSpawnerEvent(17); }, 15},
        {"ChangeKit", [] { return new ChangeKitEvent(4); }, 15},
    };
}

} // namespace

// Every event writes its size, reads back through the maker of its id into
// the same bytes, and refuses every shorter form of itself.
TEST_F(GameEventTest, EveryEventRoundTripsAndRefusesEveryTruncation)
{
    for (const Sample& s : samples()) {
        SCOPED_TRACE(s.name);
        EventPtr event(s.make());
        ASSERT_TRUE(event);
        // Starts as false, so the assertion below passes only if writeEvent itself reports
        // success.
        bool ok = false;
        const vhtest::Written w = vhtest::writeEvent(*event, &ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(w.bits, s.bits);
        // The id sits in the low seven bits of the first byte. The eighth bit already belongs to
        // whatever follows, hence the mask.
        EXPECT_EQ(w.bytes[0] & 0x7F, static_cast<int>(event->getType()));
        EventPtr back = vhtest::readEvent(w.bytes);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->getType(), event->getType());
        // Writing the read event again catches a field lost or altered in reading, without this
        // loop having to know the fields of each type.
        EXPECT_EQ(vhtest::writeEvent(*back).bytes, w.bytes);
        // Tries each prefix from no bytes to one byte short. An Ack of 39 bits fills 5 bytes, so
        // it is tried with 0 to 4. Even the longest prefix lacks at least one bit of the event,
        // because the last byte is there only to hold its final bits.
        for (std::size_t n = 0; n < w.bytes.size(); ++n)
            EXPECT_FALSE(vhtest::readEvent(std::vector<std::uint8_t>(w.bytes.data(), w.bytes.data() + n)))
                << n << " bytes";
    }
}

// Reads the written bytes by hand, because a round trip cannot notice a writer and a reader that
// share the same wrong order.
TEST_F(GameEventTest, FieldsGoInWireOrderNotConstructorOrder)
{
    // The constructor takes two flags before the first float, but on the wire that float comes
    // right after the type. 0.25 has an exact binary form, so comparing for equality is sound.
    GameRulesEvent rules(true, false, 0.25f, 3.0f, 900, 61, true);
    vhtest::Written w = vhtest::writeEvent(rules);
    BitStream s(64);
    s.set(w.bytes.data(), static_cast<unsigned>(w.bytes.size()));
    s.setMode(BSRead);
    EXPECT_EQ(s.readUnsigned(7), 22u);
    float ff = 0;
    s.readBits(&ff, 32);
    EXPECT_EQ(ff, 0.25f);
    EXPECT_TRUE(s.readBool());
    EXPECT_FALSE(s.readBool());

    // No extra bytes: eight zero bytes after the mod name.
    ChallengeEvent challenge(c_challenge, "vh", -1, nullptr);
    w = vhtest::writeEvent(challenge);
    BitStream c(64);
    c.set(w.bytes.data(), static_cast<unsigned>(w.bytes.size()));
    c.setMode(BSRead);
    c.readUnsigned(7);
    char bytes[10];
    c.readBits(bytes, 80);
    EXPECT_EQ(std::memcmp(bytes, c_challenge, 10), 0);
    // Minus one must keep its sign, so the field is read as signed over its full 32 bits.
    EXPECT_EQ(c.readSigned(32), -1);
    EXPECT_EQ(c.readUnsigned(8), 2u);
    // Steps over the two characters of "vh"; the length just read does not count a zero. With the
    // eight bytes below the total is 7 + 80 + 32 + 8 + 16 + 64 = 207, as in the samples.
    c.readUnsigned(16);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(c.readUnsigned(8), 0u);
    EXPECT_FALSE(c.hasError());
}

// The events whose wire order is not the order in which they hold their
// fields, and the player-name length that counts its zero.
TEST_F(GameEventTest, PlayerEventsPutTheirFieldsInWireOrder)
{
    struct Case {
        const char* name;
        std::function<StreamableEvent*()> make;
        // May list only the leading fields of an event; what follows them is left unread.
        std::vector<std::pair<unsigned, unsigned>> fields; // value, bits after the type
    };
    // The values within a row differ from each other, so swapped fields cannot pass unnoticed. In
    // the last row 40 letters are cut to 32, and the counted zero makes the length 33.
    const std::vector<Case> cases = {
        {"team before player", [] { return new SetTeamEvent(6, 2); }, {{2, 8}, {6, 8}}},
        {"exit flag before player", [] { return new ExitVehicleEvent(7, true); }, {{1, 1}, {7, 8}}},
        {"pickup player then kit", [] { return new HandlePickupEvent(3, 0x1234); }, {{3, 8}, {0x1234, 16}}},
        {"spawn group then kit", [] { return new SpawnRequestEvent(5, 1); }, {{5, 8}, {1, 8}}},
        {"name length counts its zero", [] { return new SetPlayerNameEvent(8, "ab"); },
         {{3, 8}, {'a', 8}, {'b', 8}, {0, 8}, {8, 8}}},
        {"name of 40 keeps 32", [] { return new SetPlayerNameEvent(1, std::string(40, 'n')); }, {{33, 8}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventPtr event(c.make());
        const vhtest::Written w = vhtest::writeEvent(*event);
        BitStream s(64);
        s.set(w.bytes.data(), static_cast<unsigned>(w.bytes.size()));
        s.setMode(BSRead);
        EXPECT_EQ(s.readUnsigned(7), static_cast<unsigned>(event->getType()));
        // Widths are tested along with order, since a field of the wrong width shifts all the
        // values after it.
        for (auto [value, bits] : c.fields)
            EXPECT_EQ(s.readUnsigned(bits), value);
        EXPECT_FALSE(s.hasError());
    }
    EXPECT_EQ(SetPlayerNameEvent(1, std::string(40, 'n')).getName(), std::string(32, 'n'));
}

TEST_F(GameEventTest, TextsAreCutToTheirFields)
{
    // A long configured name is cut and reported, never fatal.
    vhtest::DebugRecorder recorder;
    // The recorder has to exist before this line, because the warning is raised while the event is
    // being built from the long name.
    const ServerInfoEvent2 named(std::string(40, 's'));
    // A field of 32 bytes keeps 31 characters, the last byte being left for the zero.
    EXPECT_EQ(StreamableEvent::fieldText(named.serverName, 32), std::string(31, 's'));
    EXPECT_TRUE(recorder.contains(kelv::sarn::c_DTWarning, "serverName to long"));
    EXPECT_TRUE(recorder.texts(kelv::sarn::c_DTError).empty());
    // The welcome length counts the zero: an empty text has length 1, and 100 letters are cut to
    // 63 + 1 = 64.
    EXPECT_EQ(WelcomeMsgEvent(0, "").length, 1u);
    const WelcomeMsgEvent longLine(1, std::string(100, 'x'));
    EXPECT_EQ(longLine.length, 64u);
    EXPECT_EQ(longLine.getText(), std::string(63, 'x'));
    EXPECT_EQ(MapEvent(true, std::string(80, 'l'), 1, std::string(40, 'm')).getModName(), std::string(31, 'm'));

    // An eight-character password must not run on into the command, and a shorter one must not
    // come back padded, so both lengths go through a full write and read.
    RemoteCommandEvent full("12345678", "admin.kick 3");
    EventPtr back = vhtest::readEvent(vhtest::writeEvent(full).bytes);
    // Points into the event held by back. Once back is assigned again this pointer must not be
    // used, which is why the last check casts afresh.
    auto* command = static_cast<RemoteCommandEvent*>(back.get());
    EXPECT_EQ(command->getPassword(), "12345678");
    EXPECT_EQ(command->getCommand(), "admin.kick 3");
    RemoteCommandEvent shortPassword("abc", "game.sayAll hello");
    back = vhtest::readEvent(vhtest::writeEvent(shortPassword).bytes);
    EXPECT_EQ(static_cast<RemoteCommandEvent*>(back.get())->getPassword(), "abc");
}

// A text length field beyond its buffer is refused; the longest that fits
// reads.
TEST_F(GameEventTest, TextLengthsBeyondTheirBufferAreRefused)
{
    struct Case {
        const char* name;
        std::vector<std::pair<unsigned, unsigned>> fields; // value, bits
        // Zero bytes written after the fields. Near a limit there are enough of them that the
        // length itself, not missing data, decides the result: server info 15 needs 15 characters
        // plus two more length bytes, 17 in all.
        unsigned padBytes;
        bool readable;
    };
    // The limits depend on whether a length counts its zero. The map level length does not, so 63
    // is the last that reads; the welcome and player name lengths do, so 64 and 33 still read.
    const std::vector<Case> cases = {
        {"map level 63", {{19, 7}, {1, 1}, {63, 8}, {0, 8}, {1, 8}}, 63, true},
        {"map level 64", {{19, 7}, {1, 1}, {64, 8}, {0, 8}, {1, 8}}, 64, false},
        {"map mod 32", {{19, 7}, {1, 1}, {0, 8}, {32, 8}, {1, 8}}, 32, false},
        {"challenge mod 16", {{20, 7}, {0, 32}, {0, 32}, {0, 16}, {0, 32}, {16, 8}}, 24, false},
        {"server info 15", {{26, 7}, {15, 8}}, 17, true},
        {"server info 16", {{26, 7}, {16, 8}}, 18, false},
        {"server name 32", {{27, 7}, {32, 8}}, 32, false},
        {"status next level 32", {{36, 7}, {5, 8}, {0, 32}, {0, 8}, {32, 8}}, 32, false},
        {"welcome 64", {{23, 7}, {64, 8}}, 65, true},
        {"welcome 65", {{23, 7}, {65, 8}}, 66, false},
        {"checksum first 64", {{25, 7}, {64, 8}}, 20, false},
        {"checksum second 32", {{25, 7}, {0, 8}, {32, 8}}, 20, false},
        {"player name 33", {{13, 7}, {33, 8}}, 34, true},
        {"player name 34", {{13, 7}, {34, 8}}, 35, false},
        {"player name 255", {{13, 7}, {255, 8}}, 40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BitStream s(256);
        for (auto [value, bits] : c.fields)
            s.writeUnsigned(value, bits);
        for (unsigned i = 0; i < c.padBytes; ++i)
            s.writeUnsigned(0, 8);
        const unsigned char* buffer = static_cast<const BitStream&>(s).getBuffer();
        EXPECT_EQ(static_cast<bool>(vhtest::readEvent({buffer, buffer + s.getByteSize()})), c.readable);
    }
}

TEST_F(GameEventTest, RegistryNamesAndMakers)
{
    // Seven type bits allow the ids 0 to 127, so the loop covers each id a stream can carry and
    // passes over those without a maker.
    for (unsigned id = 0; id < 128; ++id) {
        GameEventMaker* maker = GameEvent::getEventMaker(static_cast<GameEventType>(id));
        if (!maker)
            continue;
        EventPtr made(maker->createEvent());
        ASSERT_TRUE(made);
        EXPECT_EQ(made->getType(), static_cast<GameEventType>(id));
        // Made events must come from the shared event pool, not from the general heap.
        auto* pool = static_cast<kelv::sarn::MemoryPool*>(GameEvent::getMemoryPool());
        EXPECT_TRUE(pool->owns(made.get()));
    }
    for (unsigned id : {0u, 1u, 56u, 63u, 100u})
        EXPECT_EQ(GameEvent::getEventMaker(static_cast<GameEventType>(id)), nullptr) << id;

    // Printing knows fewer names than the registry: game rules have a maker, as the round trip
    // shows, yet print as GENone.
    std::ostringstream out;
    out << GEGameRules << ' ' << GESpecialGameEvent << ' ' << static_cast<GameEventType>(0) << ' ' << GENone << ' '
        << GEAckEvent << ' ' << static_cast<GameEventType>(90);
    EXPECT_EQ(out.str(), "GENone GENone GENone GENone GEAckEvent GENone");
    for (auto [word, id] : {std::pair{"GEAckEvent", GEAckEvent}, {"geackevent", GENone}, {"GENone", GENone},
                            {"GERemoteCommand", GERemoteCommand}}) {
        std::istringstream in(word);
        // GEVote is expected in no row, so a read that left the variable untouched would be
        // noticed.
        GameEventType type = GEVote;
        in >> type;
        EXPECT_EQ(type, id) << word;
    }
}

TEST_F(GameEventTest, ListsLinkEventsAndCopiesAreUnlinked)
{
    // The link is stored in the event itself, so an event can be in only one list at a time.
    GameEventList list;
    EXPECT_FALSE(list.pushBack(nullptr));
    EXPECT_EQ(list.count, 0);
    AckEvent a(1), b(2);
    list.pushBack(&a);
    list.pushBack(&b);
    EXPECT_EQ(a.next, &b);
    GameEventList other;
    other.pushBack(&a); // still linked in the first list: its link is cleared
    EXPECT_EQ(a.next, nullptr);
    EventPtr copy(GameEvent::getEventMaker(GEAckEvent)->createEvent(b));
    // Gives b a link for the second copy to leave behind; its value of 2 must still be carried
    // over.
    b.next = &a;
    EventPtr copy2(GameEvent::getEventMaker(GEAckEvent)->createEvent(b));
    EXPECT_EQ(copy2->next, nullptr);
    EXPECT_EQ(static_cast<AckEvent*>(copy2.get())->value, 2u);
    // Taking the only event out must clear both ends, or the list would still point at an event it
    // no longer holds.
    EXPECT_EQ(other.popFront(), &a);
    EXPECT_EQ(other.first, nullptr);
    EXPECT_EQ(other.last, nullptr);
}

TEST_F(GameEventTest, ConfirmedCreationsAndResetsReachTheGame)
{
    // Nothing hands this object to the events, so it has to be alive before the first one is
    // confirmed.
    vhtest::FakeNetworkedGame networked;
    std::int32_t connection = 5;
    CreateMultipleObjectsEvent many;
    // A block of three from 100 must report 100, 101 and 102 one by one, in rising order.
    many.firstObjectId = 100;
    many.count = 3;
    many.eventReceivedByRemote(&connection);
    CreateObjectEvent one;
    one.objectId = 700;
    one.eventReceivedByRemote(&connection);
    ResetMapEvent(0).eventReceivedByRemote(&connection);
    const std::vector<std::pair<int, unsigned>> expected = {{5, 100}, {5, 101}, {5, 102}, {5, 700}};
    EXPECT_EQ(networked.ghosts, expected);
    EXPECT_EQ(networked.resets, std::vector<int>{5});
}

TEST_F(GameEventTest, RangedFieldsOutOfRangeFailToWrite)
{
    CreateMultipleObjectsEvent many;
    many.count = 16;
    // Starts as true, so the first false has to come from writeEvent.
    bool ok = true;
    vhtest::writeEvent(many, &ok);
    EXPECT_FALSE(ok);
    // Seven would fit in the three bits of the field, so it is a range check that stops it; six is
    // written in the samples.
    ConnectionTypeEvent type(7);
    vhtest::writeEvent(type, &ok);
    EXPECT_FALSE(ok);
    // Seven does not read either: a client cannot announce a type past the table.
    BitStream s(8);
    // The same ten bits are put together by hand, because the event itself refuses to write them.
    s.writeUnsigned(15, 7);
    s.writeUnsigned(7, 3);
    const unsigned char* buffer = static_cast<const BitStream&>(s).getBuffer();
    EXPECT_FALSE(vhtest::readEvent({buffer, buffer + s.getByteSize()}));
}
