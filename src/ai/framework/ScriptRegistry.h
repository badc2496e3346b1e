#pragma once
// The shape every AI registry of the scripts shares: items by exact name
// (byte order), one active item that the editing commands act on, and for
// each item the script file that was running when it was made, so that the
// items and the files a set of scripts defined can be listed.
#include <algorithm>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kelv::vh::ai {

// The path of the console script running at the moment; empty for a typed line.
using WorkingFileSource = std::string (*)();
std::string consoleWorkingFile();

template <class Item>
class ScriptRegistry {
public:
    using Pointer = std::shared_ptr<Item>;

    bool has(const std::string& name) const { return m_items.count(name) != 0; }
    Item* get(const std::string& name) const
    {
        const auto it = m_items.find(name);
        return it == m_items.end() ? nullptr : it->second.get();
    }
    Pointer share(const std::string& name) const
    {
        const auto it = m_items.find(name);
        return it == m_items.end() ? nullptr : it->second;
    }
    // Enters a new name, makes it the active item, and notes the file.
    Item* add(const std::string& name, Pointer item, const std::string& workingFile)
    {
        Item* raw = item.get();
        m_active = m_items.emplace(name, std::move(item)).first;
        m_hasActive = true;
        if (!workingFile.empty())
            m_files.emplace_back(raw, workingFile);
        return raw;
    }
    // A name that is not there leaves no item active.
    void setActive(const std::string& name)
    {
        m_active = m_items.find(name);
        m_hasActive = m_active != m_items.end();
    }
    void clearActive() { m_hasActive = false; }
    std::string getActiveName() const { return m_hasActive ? m_active->first : std::string(); }
    Item* getActive() const { return m_hasActive ? m_active->second.get() : nullptr; }

    void getAllUsed(std::list<Item*>& out) const
    {
        for (const auto& [item, file] : m_files)
            out.push_back(item);
    }
    void getAllUsedFiles(std::list<std::string>& out) const
    {
        std::set<std::string> files;
        for (const auto& entry : m_files)
            files.insert(entry.second);
        out.insert(out.end(), files.begin(), files.end());
    }
    std::string getWorkingFileAndPath(const Item* item) const
    {
        const auto it = std::find_if(m_files.begin(), m_files.end(), [item](const auto& e) { return e.first == item; });
        return it == m_files.end() ? std::string() : it->second;
    }
    void reset()
    {
        m_hasActive = false;
        m_files.clear();
        m_items.clear();
    }
    std::size_t size() const { return m_items.size(); }

private:
    std::map<std::string, Pointer> m_items;
    typename std::map<std::string, Pointer>::iterator m_active{};
    bool m_hasActive = false;
    // In order of creation.
    std::vector<std::pair<Item*, std::string>> m_files;
};

} // namespace kelv::vh::ai
