#pragma once
// The console of the second interpreter in this process: always connected.
#include "console/objects/Console.h"
#include "console/objects/Parser.h"

namespace kelv::sarn::console {

class LocalConsole : public Console {
public:
    // Lines run on, and names complete against, the console objects of the manager given.
    explicit LocalConsole(Manager& objects = *manager) : m_parser(objects) {}

    bool connect(const char*, int, void (*)(const char*)) override { return true; }
    bool disconnect() override { return true; }
    bool isConnected() override { return true; }
    ResultType executeLine(const std::string& line, std::string& result) override;
    ResultType executeLine(const std::string& line) override;
    bool executeLines(const std::list<std::string>& lines, ResultList& results) override;
    bool executeLines(const std::list<std::string>& lines) override;
    int autoComplete(const char* prefix, const char* objectName, std::list<std::string>& matches) override;
    Parser* getParser() override { return &m_parser; }

private:
    Parser m_parser;
};

} // namespace kelv::sarn::console
