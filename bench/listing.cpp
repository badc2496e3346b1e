// Answering the internet listing's status query with 64 players on loopback,
// beside a raw UDP echo that sends back datagrams of the same sizes; and the
// listing's share of a frame under 1,000 queries a second.
#include <benchmark/benchmark.h>

#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include "SideBySide.h"
#include "io/Clock.h"
#include "listing/IHostService.h"
#include "listing/VhMultiplayerLobby.h"

namespace {

// A clock the benchmark moves a second on, so each query meets a fresh budget.
class SteppedClock : public kelv::sarn::io::IClock {
public:
    double now() const override { return m_now; }
    void sleep(double seconds) override { m_now += seconds; }
    void sleepUntil(double deadline) override { m_now = deadline > m_now ? deadline : m_now; }
    void step() { m_now += 1.0; }

private:
    double m_now = 1.0;
};

class Socket {
public:
    Socket() : m_fd(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_in a = at(0);
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t n = sizeof a;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &n);
        m_port = ntohs(a.sin_port);
    }
    ~Socket() { ::close(m_fd); }
    std::uint16_t port() const { return m_port; }
    void send(std::uint16_t to, const std::string& bytes) const
    {
        sockaddr_in a = at(to);
        ::sendto(m_fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&a), sizeof a);
    }
    // One datagram and its sender's port; false when none came in the wait.
    bool receive(std::string& out, std::uint16_t& from, int milliseconds) const
    {
        pollfd p{m_fd, POLLIN, 0};
        if (milliseconds >= 0 && ::poll(&p, 1, milliseconds) <= 0)
            return false;
        char buffer[8192];
        sockaddr_in a{};
        socklen_t n = sizeof a;
        const ssize_t got = ::recvfrom(m_fd, buffer, sizeof buffer, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&a), &n);
        if (got < 0)
            return false;
        out.assign(buffer, static_cast<std::size_t>(got));
        from = ntohs(a.sin_port);
        return true;
    }

private:
    static sockaddr_in at(std::uint16_t port)
    {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(port);
        return a;
    }
    int m_fd;
    std::uint16_t m_port = 0;
};

kelv::matchmaking::ListingFacts facts64()
{
    kelv::matchmaking::ListingFacts f;
    f.hasGame = f.hasGameServer = true;
    f.versionNumber = "v1.612";
    f.settings.serverName = "Benchmark Server";
    f.settings.serverMaxPlayers = 64;
    f.levelName = "guadal_canal";
    f.gamePlayMode = f.serverGamePlayMode = 2;
    f.gameStatus = 1;
    for (int i = 0; i < 64; ++i)
        f.humans.push_back({"player_" + std::to_string(i), i, i / 2, 3 * i, 40 + i, 1 + i % 2});
    return f;
}

struct Listing {
    Listing()
    {
        lobby.host("127.0.0.1", Socket().port(), Socket().port());
        lobby.getHostMatchmaking()->setGamePort(Socket().port());
        lobby.getHostMatchmaking()->startHost("gamespy");
        port = lobby.getHostMatchmaking()->findService("gamespy")->queryPort();
    }
    // Sends the query and polls until the final datagram; the sizes of the answer's datagrams.
    std::vector<std::size_t> ask(const Socket& client)
    {
        clock.step();
        client.send(port, "\\status\\");
        std::vector<std::size_t> sizes;
        std::string d;
        std::uint16_t from = 0;
        for (int turn = 0; turn < 100000; ++turn) {
            lobby.update();
            while (client.receive(d, from, -1)) {
                sizes.push_back(d.size());
                if (d.find("\\final\\") != std::string::npos)
                    return sizes;
            }
        }
        return sizes;
    }

    SteppedClock clock;
    kelv::matchmaking::ListingFacts facts = facts64();
    kelv::vh::VhMultiplayerLobby lobby{[this] { return facts; }, clock};
    std::uint16_t port = 0;
};

void BM_StatusAnswerVsEcho(benchmark::State& state)
{
    Listing listing;
    Socket client;
    const std::vector<std::size_t> sizes = listing.ask(client);
    Socket echo;
    Socket echoClient;
    auto reference = [&] {
        echoClient.send(echo.port(), "\\status\\");
        std::string d;
        std::uint16_t from = 0;
        while (!echo.receive(d, from, 1000)) {
        }
        for (std::size_t n : sizes)
            echo.send(from, std::string(n, 'x'));
        for (std::size_t i = 0; i < sizes.size();)
            i += echoClient.receive(d, from, 1000) ? 1u : 0u;
    };
    vhbench::runSideBySide(state, [&] { benchmark::DoNotOptimize(listing.ask(client)); }, reference);
    state.counters["datagrams"] = static_cast<double>(sizes.size());
}
BENCHMARK(BM_StatusAnswerVsEcho)->Unit(benchmark::kMicrosecond);

// One frame's listing update with the queries of a 1,000-a-second stream
// waiting (17 at 60 frames a second), from one address, so the budget
// refuses most of them as it would a flood.
void BM_FrameUnderQueryStream(benchmark::State& state)
{
    Listing listing;
    Socket client;
    std::string d;
    std::uint16_t from = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 17; ++i)
            client.send(listing.port, "\\status\\");
        state.ResumeTiming();
        listing.lobby.update();
        state.PauseTiming();
        while (client.receive(d, from, -1)) {
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FrameUnderQueryStream)->Unit(benchmark::kMicrosecond);

} // namespace
