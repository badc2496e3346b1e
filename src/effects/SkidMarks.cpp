/*
 * Adds the console rows that tune the global wheel track database. Apart from the limit on skid
 * marks, the rows reach the database through a target that returns the global's address. The
 * values then go to its setters, several of which pass them on to the skid mark template that init
 * creates.
 */
#include "effects/FxModuleParts.h"
#include "effects/WheelTrackDB.h"

namespace kelv::sarn::world {

namespace {

WheelTrackDB* wheelTracks()
{
    return &gWheelTrackDB;
}

} // namespace

void appendSkidMarkCommands(std::vector<cmd::CommandRow>& rows)
{
    using namespace cmd;
    using DB = WheelTrackDB;
    const Target<DB> db{"gWheelTrackDB", &wheelTracks};
    rows.push_back(
        property<"uint">("numSkidMarks", Static, always, accessors(&DB::getNumSkidMarks, &DB::setNumSkidMarks)));
    // The patch, bump, texture and extra width setters do nothing until init has made the skid
    // mark template, so a script must run them after it.
    rows.push_back(property<"float">("patchSize", Dynamic, db, accessors(&DB::getPatchSize, &DB::setPatchSize)));
    rows.push_back(property<"uint">("numPatches", Dynamic, db, accessors(&DB::getNumPatches, &DB::setNumPatches)));
    rows.push_back(property<"bool">("showBump", Dynamic, db, accessors(&DB::getShowBump, &DB::setShowBump)));
    rows.push_back(method<"void", "std::string">("setTexture", Dynamic, db, &DB::setTexture));
    rows.push_back(method<"void", "std::string">("setBumpTexture", Dynamic, db, &DB::setBumpTexture));
    rows.push_back(method<"void", "int", "float">("setMaterialSkidMarkExtraWidth", Dynamic, db,
                                                  [](DB& d, int material, float width) {
                                                      // A negative material would wrap to a huge one.
                                                      if (material >= 0)
                                                          d.setMaterialSkidMarkExtraWidth(static_cast<u32>(material),
                                                                                          width);
                                                  }));
    // Needs no wrapper for the range: setMaterialTrigLevels itself drops a material outside its
    // table.
    rows.push_back(method<"void", "uint", "float", "float", "float", "float">("setMaterialTrigLevels", Dynamic, db,
                                                                              &DB::setMaterialTrigLevels));
    // setEnable takes an int, hence the wrapper. Enabling before init is remembered and takes
    // effect there.
    rows.push_back(property<"bool">("enable", Dynamic, db,
                                    accessors(&DB::getEnable, [](DB& d, bool on) { d.setEnable(on ? 1 : 0); })));
}

} // namespace kelv::sarn::world
