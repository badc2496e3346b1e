#pragma once
// A window of the latest text lines, oldest first: a new line pushes the
// oldest out. It serves whoever shows server information.
#include <string>
#include <vector>

namespace kelv::vh {

class InfoBuffer {
public:
    static constexpr int c_defaultSize = 5;

    InfoBuffer() : InfoBuffer(c_defaultSize) {}
    // A size below 1 holds one line.
    explicit InfoBuffer(int size);

    void insertString(const std::string& text, bool unused = false);
    // Index 0 is the oldest line; larger indices wrap.
    const std::string& getString(unsigned index) const;
    // Growing appends empty lines after the newest; shrinking drops the newest.
    void setSize(int size);
    int getSize() const { return m_size; }
    // Every line empty; the size stays.
    void clear();

private:
    std::vector<std::string> m_lines;
    int m_size = 0;
};

} // namespace kelv::vh
