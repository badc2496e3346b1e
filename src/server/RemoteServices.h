#pragma once
// The remote console server of the start-up object and the services it
// offers; the services live as long as the start-up object, the server only
// while the remote console is enabled.
#include <memory>

#include "console/ConsoleServer.h"
#include "console/Server.h"

namespace kelv::vh {

struct RemoteServicesParts {
    sarn::io::ConsoleRunServer run{sarn::io::remoteConsole, "ConsoleRun"};
    sarn::io::ConsoleMessageServer message{sarn::io::remoteConsole, "ConsoleMessage"};
    sarn::io::ConsoleInfoServer info{sarn::io::remoteConsole, "ConsoleInfo"};
    std::unique_ptr<sarn::io::Server> server;
};

} // namespace kelv::vh
