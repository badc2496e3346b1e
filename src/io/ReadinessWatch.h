#pragma once
// Which non-blocking descriptors may have input, known without a system call:
// a thread of the watch sleeps in the system's wait on all of them and marks
// each one that input reaches. A frame loop that passes over idle sockets
// then skips their reads instead of asking the system every frame.
//
// A reader calls beginRead before each non-blocking read and skips the read
// when it answers false; it calls drained when a read would have blocked.
// Until then, and wherever the watch cannot run, every read goes ahead.
#include <array>
#include <atomic>
#include <mutex>
#include <thread>

namespace kelv::sarn::io {

class ReadinessWatch {
public:
    // Descriptors watched at once; those beyond are read every time.
    static constexpr int c_slots = 64;

    // One descriptor in the watch; leaves it when it goes or is unwatched.
    class Entry {
    public:
        Entry() = default;
        ~Entry() { unwatch(); }
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;

        // In the process's watch once the program has taken it into use;
        // before that (and in tests that pump a server by hand) every read
        // goes ahead, so nothing waits on the watch's thread.
        void watch(int descriptor);
        void watch(int descriptor, ReadinessWatch& watch);
        // Before the descriptor is closed.
        void unwatch();

        // False when nothing has reached the descriptor since a read found
        // it empty; otherwise true, and input from now on shows again.
        bool beginRead();
        // The last read found nothing more.
        void drained() { m_drained = true; }

    private:
        ReadinessWatch* m_watch = nullptr;
        int m_descriptor = -1;
        int m_slot = -1;
        bool m_drained = false;
    };

    ReadinessWatch() = default;
    ~ReadinessWatch();
    ReadinessWatch(const ReadinessWatch&) = delete;
    ReadinessWatch& operator=(const ReadinessWatch&) = delete;

    // The one every reader of the process uses by default.
    static ReadinessWatch& process();
    // The program takes the process's watch into use before it opens a socket.
    static void useProcessWatch() { s_processWatchInUse.store(true); }

private:
    // Starts the thread with the first descriptor; false when it cannot run.
    bool start();
    void run();

    std::mutex m_mutex;
    int m_epoll = -1;
    int m_wake = -1; // ends the thread
    bool m_failed = false;
    std::atomic<bool> m_stopped{false};
    std::thread m_thread;
    std::array<bool, c_slots> m_used{};
    // Set by the thread, cleared by the readers; a slot that a late mark
    // reaches after its descriptor left costs its next owner one read.
    std::array<std::atomic<bool>, c_slots> m_marked{};
    static inline std::atomic<bool> s_processWatchInUse{false};
};

} // namespace kelv::sarn::io
