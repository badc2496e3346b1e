// The status page in a pseudo-terminal: tmux runs the program, types into it
// and reads the screen back.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <unistd.h>

#include "server/ServerProcess.h"

namespace {

std::string run(const std::string& command)
{
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[4096];
        for (size_t n; (n = fread(buf, 1, sizeof(buf), p)) > 0;)
            out.append(buf, n);
        pclose(p);
    }
    return out;
}

class Tmux {
public:
    Tmux() : m_socket("vhtest" + std::to_string(getpid())) {}
    ~Tmux() { run(tmux() + " kill-server 2>/dev/null"); }
    std::string tmux() const { return "tmux -L " + m_socket; }
    std::string screen() const { return run(tmux() + " capture-pane -p -t page"); }
    void keys(const std::string& keys) const { run(tmux() + " send-keys -t page " + keys); }
    // Polls the screen until it shows the text.
    bool waitFor(const std::string& text, double seconds) const
    {
        auto start = std::chrono::steady_clock::now();
        while (screen().find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() - start > std::chrono::duration<double>(seconds))
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }

private:
    std::string m_socket;
};

} // namespace

void startPage(const Tmux& t, const vhtest::ServerProcess& install)
{
    std::string command = "cd '" + install.dir().path() + "' && ./vh6620_rorozi +statusMonitor 1 2>stderr.txt; echo \\$? > status.txt";
    run(t.tmux() + " new-session -d -s page -x 100 -y 30 \"" + command + "\"");
}

TEST(StatusPage, TypedLineReachesTheConsoleAndItsOutputIsShown)
{
    if (run("command -v tmux").empty())
        GTEST_SKIP() << "tmux is not installed";
    vhtest::ServerProcess install;
    install.installDefault("");
    Tmux t;
    startPage(t, install);

    ASSERT_TRUE(t.waitFor("mod vh6620", 30.0)) << t.screen();
    EXPECT_NE(t.screen().find("level testlevel"), std::string::npos) << t.screen();
    t.keys("'echo page_says_hello' Enter");
    ASSERT_TRUE(t.waitFor("Echo: page_says_hello", 30.0)) << t.screen();
    t.keys("'quit' Enter");
    ASSERT_TRUE(install.waitForFile("status.txt", "\n", 30.0)) << t.screen();
    EXPECT_EQ(install.dir().read("status.txt"), "1\n");
    EXPECT_EQ(install.dir().read("stderr.txt"), "");
}

