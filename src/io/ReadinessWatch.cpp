#include "io/ReadinessWatch.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <pthread.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <system_error>
#include <unistd.h>

namespace kelv::sarn::io {

namespace {

// The slot of the wake descriptor in the events.
constexpr std::uint64_t c_wakeSlot = ~std::uint64_t{0};

} // namespace

void ReadinessWatch::Entry::watch(int descriptor)
{
    if (s_processWatchInUse.load())
        watch(descriptor, ReadinessWatch::process());
    else
        unwatch();
}

void ReadinessWatch::Entry::watch(int descriptor, ReadinessWatch& watch)
{
    unwatch();
    m_watch = &watch;
    m_descriptor = descriptor;
    m_drained = false;
    if (descriptor < 0)
        return;
    std::lock_guard<std::mutex> lock(watch.m_mutex);
    if (!watch.start())
        return;
    int slot = 0;
    while (slot < c_slots && watch.m_used[static_cast<std::size_t>(slot)])
        ++slot;
    if (slot == c_slots)
        return;
    // Edge-triggered: every arrival marks the slot once, and a descriptor
    // that keeps its input costs the thread nothing.
    epoll_event event{};
    event.events = EPOLLIN | EPOLLET;
    event.data.u64 = static_cast<std::uint64_t>(slot);
    if (::epoll_ctl(watch.m_epoll, EPOLL_CTL_ADD, descriptor, &event) != 0)
        return;
    watch.m_used[static_cast<std::size_t>(slot)] = true;
    m_slot = slot;
}

void ReadinessWatch::Entry::unwatch()
{
    if (m_watch && m_slot >= 0) {
        std::lock_guard<std::mutex> lock(m_watch->m_mutex);
        ::epoll_ctl(m_watch->m_epoll, EPOLL_CTL_DEL, m_descriptor, nullptr);
        m_watch->m_used[static_cast<std::size_t>(m_slot)] = false;
    }
    m_watch = nullptr;
    m_descriptor = -1;
    m_slot = -1;
    m_drained = false;
}

bool ReadinessWatch::Entry::beginRead()
{
    if (m_slot < 0)
        return true;
    std::atomic<bool>& marked = m_watch->m_marked[static_cast<std::size_t>(m_slot)];
    if (m_drained && !marked.load() && !m_watch->m_stopped.load())
        return false;
    // Cleared before the read: whatever arrives after it marks the slot again.
    marked.store(false);
    m_drained = false;
    return true;
}

ReadinessWatch::~ReadinessWatch()
{
    if (m_thread.joinable()) {
        const std::uint64_t one = 1;
        if (::write(m_wake, &one, sizeof one) == sizeof one)
            m_thread.join();
        else
            m_thread.detach();
    }
    if (m_epoll >= 0)
        ::close(m_epoll);
    if (m_wake >= 0)
        ::close(m_wake);
}

ReadinessWatch& ReadinessWatch::process()
{
    // Never destroyed: readers in static objects may leave it at exit.
    static ReadinessWatch* watch = new ReadinessWatch;
    return *watch;
}

bool ReadinessWatch::start()
{
    if (m_thread.joinable() || m_failed)
        return !m_failed;
    m_epoll = ::epoll_create1(EPOLL_CLOEXEC);
    m_wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.u64 = c_wakeSlot;
    m_failed = m_epoll < 0 || m_wake < 0 || ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, m_wake, &event) != 0;
    if (!m_failed) {
        // The process's signals stay with its own threads: a quit must end the frame loop's sleep.
        sigset_t all;
        sigset_t before;
        sigfillset(&all);
        pthread_sigmask(SIG_SETMASK, &all, &before);
        try {
            m_thread = std::thread([this] { run(); });
        } catch (const std::system_error&) {
            m_failed = true;
        }
        pthread_sigmask(SIG_SETMASK, &before, nullptr);
    }
    return !m_failed;
}

void ReadinessWatch::run()
{
    constexpr int c_events = 16;
    epoll_event events[c_events];
    for (;;) {
        const int n = ::epoll_wait(m_epoll, events, c_events, -1);
        if (n < 0 && errno != EINTR) {
            // Nothing marks any more: every read goes ahead.
            m_stopped.store(true);
            return;
        }
        for (int i = 0; i < n; ++i) {
            const std::uint64_t slot = events[i].data.u64;
            if (slot == c_wakeSlot)
                return;
            if (slot < static_cast<std::uint64_t>(c_slots))
                m_marked[slot].store(true);
        }
    }
}

} // namespace kelv::sarn::io
