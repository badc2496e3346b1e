#pragma once
// A console that runs lines of the second interpreter and completes names;
// one that may sit behind a connection.
#include <list>
#include <string>
#include <utility>

namespace kelv::sarn::console {

class Parser;

class Console {
public:
    // The outcome of a line: 0 result text, 1 nothing to show, 2 error, 3 echo.
    enum ResultType : int { RTResult = 0, RTDone = 1, RTError = 2, RTEcho = 3 };

    using ResultList = std::list<std::pair<ResultType, std::string>>;

    virtual bool connect(const char* address, int port, void (*callback)(const char*)) = 0;
    virtual bool disconnect() = 0;
    virtual bool isConnected() = 0;
    virtual ResultType executeLine(const std::string& line, std::string& result) = 0;
    virtual ResultType executeLine(const std::string& line) = 0;
    virtual bool executeLines(const std::list<std::string>& lines, ResultList& results) = 0;
    virtual bool executeLines(const std::list<std::string>& lines) = 0;
    // Appends the function names of objectName that begin with prefix and
    // answers the length of the prefix they all share, or -1 for none.
    virtual int autoComplete(const char* prefix, const char* objectName, std::list<std::string>& matches) = 0;
    virtual Parser* getParser() = 0;
    virtual ~Console() = default;
};

} // namespace kelv::sarn::console
