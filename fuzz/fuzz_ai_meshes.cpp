// Reads the input as an AI mesh file through the AI mesh loader, with the
// collision meshes' classes registered: the loader must refuse it (and keep
// refusing it without reading it again) or make a mesh whose collision
// levels answer their vertices and faces.
#include <cstddef>
#include <cstdint>
#include <string>

#include "GeometryFuzz.h"
#include "ai/framework/AIMeshLoader.h"
#include "base/ClassManager.h"
#include "collision/CollisionModule.h"
#include "geometry/StandardMesh.h"
#include "io/FileManager.h"
#include "support/MemFiles.h"
#include "world/ICollisionMesh.h"

using namespace kelv::sarn;

namespace {

struct Registry {
    Registry()
    {
        auto module = SmartPtr<collision::CollisionModule>::adopt(new collision::CollisionModule);
        classManager.registerModule(module.get());
        geom::StandardMesh::initMemory();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Registry registry;
    fuzzing::inputStream(data, 0); // silences the diagnostics
    std::vector<std::string> opened;
    vhtest::MemFileTable files{{"AIMeshes/hull_a1.sm", std::string(reinterpret_cast<const char*>(data), size)}};
    auto disk = SmartPtr<vhtest::MemDisk>::adopt(new vhtest::MemDisk(std::move(files), &opened));
    auto manager = SmartPtr<io::FileManager>::adopt(new io::FileManager);
    manager->setBaseSystem(disk.get());
    io::fileManager = manager.get();
    {
        kelv::vh::ai::AIMeshLoader loader;
        collision::ICollisionMesh* mesh = loader.getAIMesh("hull_a1");
        if (loader.getAIMesh("hull_a1") != mesh || opened.size() != 1)
            __builtin_trap();
        if (mesh) {
            const unsigned levels = mesh->getNumCollisionLods();
            for (unsigned level = 0; level < levels; ++level) {
                mesh->setCollisionLod(level);
                static_cast<void>(mesh->getVertexCount());
                static_cast<void>(mesh->getFaceCount());
            }
        }
    }
    io::fileManager = nullptr;
    return 0;
}
