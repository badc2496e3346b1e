/*
 * Draws a full-screen page with curses and feeds typed keys back through a callback. open takes
 * the terminal, update draws one frame and then polls for one key, and close or the destructor
 * gives the terminal back. m_screen is the state they share: while it is null, update and close do
 * nothing.
 */
#include "server/StatusMonitor.h"

#include <curses.h>
#include <utility>

namespace kelv::vh {

StatusMonitor::StatusMonitor(LinesFunction lines, KeyFunction key) : m_lines(std::move(lines)), m_key(std::move(key))
{
}

StatusMonitor::~StatusMonitor()
{
    close();
}

bool StatusMonitor::open()
{
    if (m_screen)
        return true;
    // newterm reports failure with null, where initscr would end the process.
    m_screen = newterm(nullptr, stdout, stdin);
    if (!m_screen)
        return false;
    set_term(m_screen);
    cbreak();
    noecho();
    nonl();
    // getch returns ERR at once when no key waits, so update does not block its caller.
    nodelay(stdscr, TRUE);
    keypad(stdscr, TRUE);
    curs_set(0);
    return true;
}

void StatusMonitor::close()
{
    if (!m_screen)
        return;
    // The terminal is restored while its screen still exists; delscreen frees it.
    endwin();
    delscreen(m_screen);
    m_screen = nullptr;
}

int StatusMonitor::translateKey(int key)
{
    switch (key) {
    case KEY_UP:
        return 16;
    case KEY_DOWN:
        return 14;
    case KEY_PPAGE:
        return 2;
    case KEY_NPAGE:
        return 6;
    case KEY_BACKSPACE:
    case 8:
    case 127:
        return 8;
    case '\n':
    case '\r':
    case KEY_ENTER:
        return 13;
    default:
        // ERR is negative and the curses KEY_ codes lie above 255, so neither passes as a
        // character.
        return key >= 0 && key <= 255 ? key : -1;
    }
}

void StatusMonitor::update(const std::vector<std::string>& statusLines)
{
    if (!m_screen)
        return;
    int rows = 0;
    int cols = 0;
    getmaxyx(stdscr, rows, cols);
    erase();
    int row = 0;
    for (const std::string& s : statusLines) {
        if (row >= rows)
            break;
        mvaddnstr(row++, 0, s.c_str(), cols);
    }
    if (row < rows)
        mvhline(row++, 0, '-', cols);
    if (row < rows && m_lines) {
        std::vector<std::string> lines;
        m_lines(rows - row, lines);
        // The newest lines, the edit line last, fill the rest of the page.
        const auto room = static_cast<size_t>(rows - row);
        // With 24 rows and 3 status lines the rule takes row 3, which leaves room for 20; of 25
        // lines the first 5 are skipped.
        size_t first = lines.size() > room ? lines.size() - room : 0;
        for (size_t i = first; i < lines.size() && row < rows; ++i)
            mvaddnstr(row++, 0, lines[i].c_str(), cols);
    }
    refresh();

    int key = translateKey(getch());
    if (key >= 0 && m_key)
        m_key(static_cast<char>(key));
}

} // namespace kelv::vh
