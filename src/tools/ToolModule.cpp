/*
 * Brings the tools into the module system: the class list offers the lexicon reader, the singleton
 * list the benchmark tool, and init and close register and unregister the benchmark's console
 * commands. The commands reach the tool through a function that reads the global pointer.
 */
#include "tools/ToolModule.h"

#include "base/ClassFactory.h"
#include "base/ConsoleCommandList.h"
#include "base/ConsoleObjects.h"
#include "base/Locale.h"
#include "tools/ExcelLexicon.h"
#include "tools/IToolBenchmark.h"

namespace kelv::sarn::tool {

namespace {

// Reads the global at each call, so a tool created or replaced later is the one returned.
IToolBenchmark* theToolBenchmark()
{
    return toolBenchmark;
}

const cmd::Target<IToolBenchmark> benchmark{"toolBenchmark", &theToolBenchmark};

} // namespace

std::list<ConsoleObject*>& toolBenchmarkCommands()
{
    using cmd::Dynamic;
    // Built at the first call. init and close get the same list and so the same descriptors, which
    // lets close unregister exactly what was registered.
    static cmd::CommandList list{
        cmd::group("ToolBenchmark", fullAccess),
        cmd::method<"void", "bool">("setActive", Dynamic, benchmark, &IToolBenchmark::setActive),
        cmd::method<"void", "Vec3">("addSplinePoint", Dynamic, benchmark, &IToolBenchmark::addSplinePoint),
        cmd::method<"void">("clearAllSplinePoints", Dynamic, benchmark, &IToolBenchmark::clearAllSplinePoints),
        cmd::method<"void">("buildSpline", Dynamic, benchmark, &IToolBenchmark::buildSpline),
        cmd::method<"void", "std::string">("save", Dynamic, benchmark, &IToolBenchmark::save),
        cmd::method<"void", "bool">("start", Dynamic, benchmark, &IToolBenchmark::start),
        cmd::method<"void">("stop", Dynamic, benchmark, &IToolBenchmark::stop),
        cmd::method<"void", "float">("setSpeed", Dynamic, benchmark, &IToolBenchmark::setSpeed),
        cmd::method<"void", "bool">("showSpline", Dynamic, benchmark, &IToolBenchmark::showSpline),
    };
    return list.list();
}

void Module::getClassList(std::vector<ClassRegInfo>& list)
{
    list.push_back({CID_ExcelLexicon, "kelv.sarn.tool.Lexicon.Excel", &ClassFactory<ExcelLexicon>::create});
}

void Module::getSingletonList(std::vector<SingletonRegInfo>& list)
{
    // Passes the address of the global pointer, not its present value.
    list.push_back(makeSingletonRegInfo("ToolBenchmark", &toolBenchmark, IID_IToolBenchmark, CID_ToolBenchmark));
}

bool Module::init()
{
    // With the lexicon reader here, the start-up's lexicons have a locale to go to.
    static Locale texts;
    // A locale set earlier is kept. The fallback is static because the global pointer outlives
    // this call.
    if (sarn::locale == nullptr)
        sarn::locale = &texts;
    // The descriptors live as long as the process: registered once.
    static const bool registered = mainConsoleObjects.registerConsoleObjects(toolBenchmarkCommands());
    (void)registered;
    return true;
}

bool Module::close()
{
    mainConsoleObjects.unregisterConsoleObjects(toolBenchmarkCommands());
    return true;
}

} // namespace kelv::sarn::tool
