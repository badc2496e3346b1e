// A client to try a running server by hand: it joins, spawns, walks in a
// slow circle and fires now and then, and prints what it is told (players
// with their AI flag, spawns, score messages) and where its soldier and what
// each bot controls stand. At the end, or on an interrupt, it leaves with a
// disconnect, so its player does not linger on the server.
//
//   vh_playclient [port] [name] [team] [seconds] [host]
//
// host picks the client's loopback address 127.0.0.<host>, so several can
// play at once.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "server/DemoPlayer.h"

using namespace kelv::vh;

namespace {

// A client's own farewell.
constexpr std::uint32_t c_leaving = 13;

volatile std::sig_atomic_t g_interrupted = 0;

void interrupted(int) { g_interrupted = 1; }

void print(const vhtest::DemoPlayer& player, std::size_t& shown)
{
    std::size_t n = 0;
    for (const CreatePlayerEvent* p : player.all<CreatePlayerEvent>(GECreatePlayer))
        if (n++ >= shown)
            std::printf("player %u \"%s\" team %u%s\n", p->playerId, p->getName().c_str(), p->team,
                        p->isAI ? " (bot)" : "");
    for (const ScoreMsgEvent* s : player.all<ScoreMsgEvent>(GEScoreMsg))
        if (n++ >= shown)
            std::printf("score message kind %d player %u victim %u\n", s->kind, s->playerId, s->victimId);
    shown = n;
}

// Where what the player controls stands: a soldier's updates and a
// vehicle's are laid out apart.
void printPlace(const vhtest::DemoPlayer& player, std::uint8_t id, const std::string& whose)
{
    const vhtest::DemoPlayer::Controlled controlled = player.controlledBy(id);
    if (const auto at = vhtest::newestPlace(player.client(), controlled))
        std::printf("%s%s %u at %.1f %.1f %.1f\n", whose.c_str(), controlled.soldier ? "soldier" : "vehicle",
                    controlled.id, at->position.x, at->position.y, at->position.z);
}

} // namespace

int main(int argc, char** argv)
{
    const int port = argc > 1 ? std::atoi(argv[1]) : 14567;
    const std::string name = argc > 2 ? argv[2] : "tester";
    const unsigned team = argc > 3 ? static_cast<unsigned>(std::atoi(argv[3])) : 1u;
    const int seconds = argc > 4 ? std::atoi(argv[4]) : 30;
    const int host = argc > 5 ? std::atoi(argv[5]) : 1;
    if (port <= 0 || port > 65535 || (team != 1 && team != 2) || seconds <= 0 || host < 1 || host > 254) {
        std::fprintf(stderr, "usage: vh_playclient [port] [name] [team 1|2] [seconds] [host 1-254]\n");
        return 2;
    }
    GameEvent::initEvents();
    std::signal(SIGINT, interrupted);
    std::signal(SIGTERM, interrupted);
    vhtest::DemoPlayer player(static_cast<std::uint8_t>(host), static_cast<std::uint16_t>(port));
    if (!player.join(name.c_str(), team)) {
        std::fprintf(stderr, "could not join the server on 127.0.0.1:%d (disconnect reason %u)\n", port,
                     player.client().disconnectReason());
        return 1;
    }
    std::printf("joined as player %u\n", player.id());
    SpawnRequestEvent spawn(static_cast<std::uint8_t>(team), 0);
    player.send(spawn);
    std::size_t shown = 0;
    const auto start = std::chrono::steady_clock::now();
    const auto end = start + std::chrono::seconds(seconds);
    auto nextReport = std::chrono::steady_clock::now();
    for (int step = 0; std::chrono::steady_clock::now() < end && !g_interrupted; ++step) {
        const bool fire = step % 60 < 5;
        player.step(vhtest::Inputs{{kelv::sarn::io::PIThrottle, 1.0f},
                                   {kelv::sarn::io::PIMouseLookX, 0.1f},
                                   {kelv::sarn::io::PIFire, fire ? 1.0f : 0.0f}});
        print(player, shown);
        if (player.client().disconnectReason() != 0) {
            std::printf("disconnected, reason %u\n", player.client().disconnectReason());
            return 1;
        }
        if (std::chrono::steady_clock::now() >= nextReport) {
            nextReport += std::chrono::seconds(1);
            printPlace(player, player.id(), "");
            for (const CreatePlayerEvent* p : player.all<CreatePlayerEvent>(GECreatePlayer))
                if (p->isAI)
                    printPlace(player, p->playerId, "bot " + std::to_string(p->playerId) + " ");
            player.client().forgetGhostRecords();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(33));
    }
    player.client().transport().sendDisconnect(c_leaving, "bye");
    const auto played = std::chrono::steady_clock::now() - start;
    std::printf("left after %d s\n", static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(played).count()));
    return 0;
}
