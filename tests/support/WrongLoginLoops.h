#pragma once
// Threads that log in to a remote console with a wrong password as fast as
// it lets them, each from its loopback address: connect, the challenge, the
// wrong login, the answer or the close, and again until stopped.
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "support/RconClient.h"

namespace vhtest {

class WrongLoginLoops {
public:
    // One loop for each entry of hosts (127.0.0.<host>).
    WrongLoginLoops(std::uint16_t port, const std::vector<std::uint8_t>& hosts)
    {
        for (std::uint8_t host : hosts)
            m_threads.emplace_back([this, port, host] {
                while (!m_stop.load()) {
                    // Each wait is bounded (about half a second), so that a
                    // loop stops soon.
                    RconClient client;
                    if (!client.startConnect(port, host) || !client.pumpUntil([&] { return client.connected(); }))
                        continue;
                    if (client.login("admin", "guess") == 0)
                        ++m_refused;
                    ++m_tries;
                }
            });
    }
    ~WrongLoginLoops() { stop(); }
    WrongLoginLoops(const WrongLoginLoops&) = delete;
    WrongLoginLoops& operator=(const WrongLoginLoops&) = delete;

    void stop()
    {
        m_stop = true;
        m_threads.clear();
    }
    // Logins the server answered with a refusal.
    int refused() const { return m_refused.load(); }
    int tries() const { return m_tries.load(); }

private:
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_refused{0};
    std::atomic<int> m_tries{0};
    std::vector<std::jthread> m_threads;
};

} // namespace vhtest
