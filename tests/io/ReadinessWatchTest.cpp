// A watched descriptor is skipped only while nothing has reached it since a
// read found it empty.
#include <chrono>
#include <memory>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "io/ReadinessWatch.h"

using kelv::sarn::io::ReadinessWatch;

namespace {

class DatagramPair {
public:
    DatagramPair() { m_ok = ::socketpair(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, m_fd) == 0; }
    ~DatagramPair()
    {
        if (m_ok) {
            ::close(m_fd[0]);
            ::close(m_fd[1]);
        }
    }
    bool ok() const { return m_ok; }
    int reader() const { return m_fd[0]; }
    void send(const std::string& text) const { ASSERT_EQ(::send(m_fd[1], text.data(), text.size(), 0), ssize_t(text.size())); }
    // The datagram read, or empty when the read would block.
    std::string read() const
    {
        char buffer[64];
        const ssize_t n = ::recv(m_fd[0], buffer, sizeof buffer, 0);
        return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
    }

private:
    int m_fd[2] = {-1, -1};
    bool m_ok = false;
};

// The watch's thread marks the descriptor soon after the input, not at once.
bool readableWithin(ReadinessWatch::Entry& entry, std::chrono::seconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!entry.beginRead()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::yield();
    }
    return true;
}

} // namespace

TEST(ReadinessWatch, AnEmptiedDescriptorIsSkippedUntilInputReachesIt)
{
    DatagramPair pair;
    ASSERT_TRUE(pair.ok());
    ReadinessWatch watch;
    ReadinessWatch::Entry entry;
    entry.watch(pair.reader(), watch);

    EXPECT_TRUE(entry.beginRead()) << "never read yet";
    EXPECT_EQ(pair.read(), "");
    entry.drained();
    EXPECT_FALSE(entry.beginRead());
    EXPECT_FALSE(entry.beginRead());

    pair.send("one");
    ASSERT_TRUE(readableWithin(entry, std::chrono::seconds(5)));
    EXPECT_EQ(pair.read(), "one");
    // Input after the read began shows at the next one, even when the read
    // that emptied the descriptor came before the input and the watch saw
    // the input before the reader said so (given the time to see it first).
    ASSERT_TRUE(entry.beginRead());
    EXPECT_EQ(pair.read(), "");
    pair.send("two");
    for (const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(20);
         std::chrono::steady_clock::now() < end;)
        std::this_thread::yield();
    entry.drained();
    ASSERT_TRUE(readableWithin(entry, std::chrono::seconds(5)));
    EXPECT_EQ(pair.read(), "two");

    // Unwatched, or never watched, it is always read.
    entry.unwatch();
    entry.drained();
    EXPECT_TRUE(entry.beginRead());
    ReadinessWatch::Entry none;
    none.drained();
    EXPECT_TRUE(none.beginRead());
}

TEST(ReadinessWatch, DescriptorsBeyondTheSlotsAreReadEveryTime)
{
    DatagramPair pair;
    ASSERT_TRUE(pair.ok());
    ReadinessWatch watch;
    std::vector<std::unique_ptr<ReadinessWatch::Entry>> full;
    std::vector<int> copies;
    for (int i = 0; i < ReadinessWatch::c_slots; ++i) {
        copies.push_back(::dup(pair.reader()));
        full.push_back(std::make_unique<ReadinessWatch::Entry>());
        full.back()->watch(copies.back(), watch);
    }
    ReadinessWatch::Entry beyond;
    beyond.watch(pair.reader(), watch);
    beyond.drained();
    EXPECT_TRUE(beyond.beginRead());
    // A slot given back is taken by the next descriptor.
    full.front()->unwatch();
    beyond.watch(pair.reader(), watch);
    EXPECT_TRUE(beyond.beginRead());
    beyond.drained();
    EXPECT_FALSE(beyond.beginRead());
    full.clear();
    for (int fd : copies)
        ::close(fd);
}
