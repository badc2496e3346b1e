#pragma once
// The XML event log of the server's rounds: the settings at each round's
// start, the events the game reports with their parameters, and the round's
// statistics. Written plain or as one zlib stream (level 9). The file is
// never an older log's: a name in use gets "_1", "_2", … before its
// extension.
#include <ctime>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <zlib.h>

#include "base/math/Vector.h"
#include "game/IEventLogger.h"
#include "io/Clock.h"

namespace kelv::sarn::io {
class IStream;
}

namespace kelv::vh {

struct ServerSettings;

class EventLogger : public IEventLogger {
public:
    static constexpr unsigned c_bufferSize = 1024;
    // Names tried after the first one before the log gives up.
    static constexpr int c_maxNameSuffix = 999;

    // Timestamps are the clock's seconds.
    explicit EventLogger(bool compress, sarn::io::IClock& clock = sarn::io::systemClock());
    ~EventLogger() override;
    EventLogger(const EventLogger&) = delete;
    EventLogger& operator=(const EventLogger&) = delete;

    // Creates a new file under the name (or the first free one with a
    // suffix) inside the installation; false when a file is open already or
    // none can be made.
    bool openFile(const std::string& fileName);
    // The name of the file actually opened.
    const std::string& getFileName() const { return m_fileName; }
    bool getCompress() const { return m_compress; }

    void beginLog();
    void endLog();
    // Ends a round still open first.
    void beginRound() override;
    void endRound() override;
    void beginEvent(const std::string& name, sarn::world::IPlayer* player) override;
    void addEventParam(const std::string& name, const std::string& value) override;
    void addEventParam(const std::string& name, int value) override;
    void addEventParam(const std::string& name, const sarn::Vec3& value) override;
    void endEvent() override;
    void logRoundStats(sarn::world::IPlayerManager* players) override;

    // Element content: "&", "<" and ">" as entities, every byte outside
    // printable ASCII as a "vh:nonprint" element holding its value.
    static void escapeToStream(const std::string& text, std::ostream& out);
    // An attribute value: quotes too become entities; bytes outside
    // printable ASCII become character references where XML allows them,
    // else "?".
    static void escapeAttribute(const std::string& text, std::ostream& out);

private:
    // Ends what is open, finishes the compressed stream, closes the file.
    void closeFile();
    void writeCompressed(const std::string& text);
    template <class Content>
    void writeParam(const char* type, const std::string& name, Content content);
    void writeRaw(const unsigned char* data, std::size_t size);
    double timestamp() const { return m_clock.now(); }

    sarn::io::IClock& m_clock;
    sarn::io::IStream* m_file = nullptr;
    z_stream m_zstream{};
    std::vector<unsigned char> m_buffer;
    bool m_compress;
    bool m_deflating = false;
    bool m_roundOpen = false;
    bool m_logOpen = false;
    std::string m_fileName;
};

// base + "Logs/ev_" + port + "-" + local time as %Y%m%d_%H%M + ".zxml" or ".xml".
std::string eventLogFileName(const std::string& baseFolder, int port, const std::tm& localTime, bool compress);

// The server's event log for a start at the given time when the settings
// ask for one, open with its head written; null when logging is off or the
// file cannot be made (reported as a "Log" message).
std::unique_ptr<EventLogger> openEventLog(const ServerSettings& settings, const std::string& baseFolder,
                                          std::time_t now, sarn::io::IClock& clock = sarn::io::systemClock());

} // namespace kelv::vh
