#pragma once
// The full-screen status page on the terminal ("+statusMonitor 1"): a few
// lines of server state above the main console's screen, redrawn every frame,
// and the keys typed there handed to the console.
#include <functional>
#include <string>
#include <vector>

struct screen;

namespace kelv::vh {

class StatusMonitor {
public:
    // Appends the console's last `count` screen lines.
    using LinesFunction = std::function<void(int count, std::vector<std::string>& lines)>;
    using KeyFunction = std::function<void(char key)>;

    StatusMonitor(LinesFunction lines, KeyFunction key);
    ~StatusMonitor();
    StatusMonitor(const StatusMonitor&) = delete;
    StatusMonitor& operator=(const StatusMonitor&) = delete;

    // False when the terminal cannot be driven.
    bool open();
    // Gives the terminal back; safe to call twice.
    void close();
    bool isOpen() const { return m_screen != nullptr; }

    // Redraws the page and passes at most one waiting key to the console.
    void update(const std::vector<std::string>& statusLines);

    // The console key for a curses key: arrows, pages, backspace and enter
    // translated; -1 for keys the console does not get (resize, none, others
    // without a character).
    static int translateKey(int key);

private:
    LinesFunction m_lines;
    KeyFunction m_key;
    screen* m_screen = nullptr;
};

} // namespace kelv::vh
