/*
 * Describes the network server's class by id, name and create function, appending it so that
 * entries already listed stay.
 */
#include "net/ProtocolModule.h"

#include "net/NetServer.h"

namespace kelv::sarn::io {

void ProtocolModule::getClassList(std::vector<ClassRegInfo>& list)
{
    ClassRegInfo info;
    info.classId = CID_NetServer;
    info.name = "kelv.sarn.io.NetServer.Standard";
    info.create = &NetServer::create;
    list.push_back(info);
}

} // namespace kelv::sarn::io
