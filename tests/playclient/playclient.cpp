// A client to try a running server by hand: it joins, spawns, walks in a
// slow circle and fires now and then, and prints what it is told (players
// with their AI flag, spawns, score messages) and where its soldier and the
// bots' soldiers stand.
//
//   vh_playclient [port] [name] [team] [seconds] [host]
//
// host picks the client's loopback address 127.0.0.<host>, so several can
// play at once.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "server/DemoPlayer.h"

using namespace kelv::vh;

namespace {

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
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    auto nextReport = std::chrono::steady_clock::now();
    for (int step = 0; std::chrono::steady_clock::now() < end; ++step) {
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
            const std::uint16_t soldier = player.soldierOf(player.id());
            const auto places = vhtest::soldierPlaces(player.client(), soldier);
            if (soldier != 0 && !places.empty())
                std::printf("soldier %u at %.1f %.1f %.1f\n", soldier, places.back().position.x,
                            places.back().position.y, places.back().position.z);
            for (const CreatePlayerEvent* p : player.all<CreatePlayerEvent>(GECreatePlayer)) {
                const std::uint16_t botSoldier = p->isAI ? player.soldierOf(p->playerId) : 0;
                const auto at = vhtest::soldierPlaces(player.client(), botSoldier);
                if (botSoldier != 0 && !at.empty())
                    std::printf("bot %u soldier %u at %.1f %.1f %.1f\n", p->playerId, botSoldier,
                                at.back().position.x, at.back().position.y, at.back().position.z);
            }
            player.client().forgetGhostRecords();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(33));
    }
    std::printf("left after %d s\n", seconds);
    return 0;
}
