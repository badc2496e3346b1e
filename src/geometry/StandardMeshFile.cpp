/*
 * Reads a standard mesh file front to back, keeping collision and portal objects and only counting
 * or skipping the render data. Both loads, by name or by stream, end in a stream reader that
 * clears the old contents, runs the section readers and lets settle turn the outcome into a
 * Result. The sections share one stream position, so they have to run in file order and each has
 * to consume exactly its own bytes. On failure a section reader returns false and leaves the
 * reason in fault.
 */
#include "geometry/StandardMeshFile.h"

#include <cmath>

#include "base/Debug.h"
#include "geometry/GeometryIds.h"
#include "geometry/MeshFileReading.h"
#include "geometry/MeshFileStream.h"
#include "io/File.h"
#include "io/IStreamPersist.h"
#include "world/WorldIds.h"

namespace kelv::sarn::geom {

namespace {

// The smallest block header: name length, render values, four words, flags.
constexpr std::uint64_t c_smallestBlockHeader = 4 + 12 + 4 + 16 + 4;

// The count stays 64 bits wide until it is known to fit the remaining bytes. A count of 0 succeeds
// without touching the stream.
bool skipChecked(io::IStream* stream, std::uint64_t count)
{
    return count <= stream->getAvailableBytes() && (count == 0 || stream->skip(static_cast<std::uint32_t>(count)));
}

} // namespace

// Runs before each read and again after a failed one, so neither an older file nor half of a
// broken one shows through. A new member filled by a section reader has to be reset here too.
void StandardMeshFile::clear()
{
    m_version = 0;
    m_boundingBox = LocalBoundingBox();
    m_radius = 0.0f;
    m_lightSampling = false;
    m_colliders.clear();
    m_collisionMeshes.clear();
    m_lodCount = 0;
    m_shadowLodCount = 0;
    m_portalMesh.reset();
    m_portalCollider.reset();
}

StandardMeshFile::Result StandardMeshFile::load(const std::string& name)
{
    // The Reader parameter type selects the stream overload of load, not this one.
    return loadFile(name, &StandardMeshFile::load);
}

// A file that does not open returns before the reader runs, so contents from an earlier load are
// still there after Missing.
StandardMeshFile::Result StandardMeshFile::loadFile(const std::string& name, Reader reader)
{
    io::File file;
    if (!file.open(name, io::FMOpen, io::FARead, 0))
        return Result::Missing;
    // Declared after file so that it is destroyed first, while the stream it wraps still exists.
    auto stream = SmartPtr<MeshFileStream>::adopt(new MeshFileStream(file.getStream()));
    return (this->*reader)(stream.get(), name);
}

StandardMeshFile::Result StandardMeshFile::load(io::IStream* stream, const std::string& name)
{
    clear();
    std::string fault;
    const bool ok = read(stream, fault);
    return settle(ok, fault, name);
}

StandardMeshFile::Result StandardMeshFile::loadHeaderAndCollision(const std::string& name)
{
    return loadFile(name, &StandardMeshFile::loadHeaderAndCollision);
}

// Stops after the collision section, so the level counts stay 0 and there is no portal mesh,
// whatever the file holds further on.
StandardMeshFile::Result StandardMeshFile::loadHeaderAndCollision(io::IStream* stream, const std::string& name)
{
    clear();
    std::string fault;
    const bool ok = loadHeader(stream, fault) && loadCollision(stream, fault);
    return settle(ok, fault, name);
}

// The reason lives in the caller's string, so it survives the clear and can still be printed.
StandardMeshFile::Result StandardMeshFile::settle(bool ok, const std::string& fault, const std::string& name)
{
    if (ok)
        return Result::Loaded;
    clear();
    Debug(c_DTWarning) << "Standard mesh file " << name << " cannot be read: " << fault;
    return Result::Failed;
}

bool StandardMeshFile::read(io::IStream* stream, std::string& fault)
{
    if (!loadHeader(stream, fault) || !loadCollision(stream, fault) || !loadLods(stream, fault))
        return false;
    // In version 8 the render levels are the last section read; versions 9 and 10 go on with
    // shadow levels and portals.
    if (m_version == 8)
        return true;
    return loadShadowLods(stream, fault) && loadPortalMesh(stream, fault);
}

bool StandardMeshFile::loadHeader(io::IStream* stream, std::string& fault)
{
    // Read only to move the stream past the second word.
    std::uint32_t ignored = 0;
    if (!readU32(stream, m_version) || !readU32(stream, ignored)) {
        fault = "the header is cut short";
        return false;
    }
    if (m_version < 8 || m_version > 10) {
        fault = "version " + std::to_string(m_version) + " is not 8 to 10";
        return false;
    }
    float box[6];
    if (stream->read(box, sizeof(box)) != sizeof(box)) {
        fault = "the bounding box is cut short";
        return false;
    }
    // One NaN or infinity here would pass into the radius and into the box that instances copy.
    for (float v : box)
        if (!std::isfinite(v)) {
            fault = "the bounding box is not finite";
            return false;
        }
    m_boundingBox = LocalBoundingBox(Vec3(box[0], box[1], box[2]), Vec3(box[3], box[4], box[5]));
    m_boundingBox.calcRadius();
    m_radius = m_boundingBox.m_radius;
    // Only version 10 has this byte. For 8 and 9 the flag stays false from clear, and reading a
    // byte would shift all that follows.
    if (m_version > 9) {
        std::uint8_t flag = 0;
        if (stream->read(&flag, 1) != 1) {
            fault = "the light-sampling flag is missing";
            return false;
        }
        m_lightSampling = flag != 0;
    }
    return true;
}

// Returns the object with the stream just past its block, or null with fault set. Callers check
// classId against their own list first.
SmartPtr<IBase> StandardMeshFile::createAndRead(io::IStream* stream, std::uint32_t classId, std::uint32_t iid,
                                                std::string& fault)
{
    SmartPtr<IBase> object = SmartPtr<IBase>::adopt(m_classes.createInstance(classId, iid, nullptr));
    if (!object) {
        fault = "class " + hex(classId) + " is not registered";
        return nullptr;
    }
    // A block carries no length: only the object knows where it ends.
    auto* persist = static_cast<io::IStreamPersist*>(object->queryInterface(io::IID_IStreamPersist));
    if (!persist || !persist->load(stream)) {
        fault = "the block of class " + hex(classId) + " is broken";
        return nullptr;
    }
    return object;
}

// Fills two vectors of equal length, so that one index means the same level in both.
bool StandardMeshFile::loadCollision(io::IStream* stream, std::string& fault)
{
    std::uint32_t count = 0;
    // Each level takes at least its 4-byte presence word, so 1000 levels need 4000 bytes left.
    // Checking this before the resize keeps a false count from allocating a huge vector.
    if (!readU32(stream, count) || !fits(stream, count, 4)) {
        fault = "the collision mesh count is beyond the file";
        return false;
    }
    m_colliders.resize(count);
    m_collisionMeshes.resize(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t present = 0, classId = 0;
        if (!readU32(stream, present)) {
            fault = "collision level " + std::to_string(i) + " is cut short";
            return false;
        }
        // The empty level keeps its null entries, so later levels do not change their numbers.
        if (present == 0)
            continue;
        if (!readU32(stream, classId)) {
            fault = "collision level " + std::to_string(i) + " is cut short";
            return false;
        }
        if (classId != CID_SimpleCollisionMesh && classId != CID_GridCollisionMesh) {
            fault = "collision level " + std::to_string(i) + " names class " + hex(classId);
            return false;
        }
        SmartPtr<IBase> object = createAndRead(stream, classId, IID_IVectorCollider, fault);
        if (!object)
            return false;
        // The object was created as IID_IVectorCollider, which is what makes this cast from IBase
        // right. The other interface has to come from queryInterface, and may be null.
        m_colliders[i] = static_cast<IVectorCollider*>(object.get());
        m_collisionMeshes[i] = static_cast<collision::ICollisionMesh*>(object->queryInterface(world::IID_ICollisionMesh));
    }
    return true;
}

bool StandardMeshFile::loadLods(io::IStream* stream, std::string& fault)
{
    std::uint32_t count = 0;
    if (!readU32(stream, count) || !fits(stream, count, 4)) {
        fault = "the level count is beyond the file";
        return false;
    }
    // All levels are walked even if only the first is counted, because the shadow section starts
    // after the last one.
    for (std::uint32_t level = 0; level < count; ++level)
        if (!loadLod(stream, fault)) {
            // Puts the level number in front of the reason from loadLod, as in "level 2: a block
            // body is beyond the file".
            fault = "level " + std::to_string(level) + ": " + fault;
            return false;
        }
    // A light-sampled mesh keeps its first level only.
    m_lodCount = m_lightSampling ? (count > 0 ? 1 : 0) : count;
    return true;
}

// A level stores the headers of all its blocks first and then their bodies in the same order, so
// the sizes are collected in one pass and used in a second.
bool StandardMeshFile::loadLod(io::IStream* stream, std::string& fault)
{
    std::uint32_t blocks = 0;
    // A block header takes at least 40 bytes, so 10 blocks need 400 bytes left before the vector
    // is made.
    if (!readU32(stream, blocks) || !fits(stream, blocks, c_smallestBlockHeader)) {
        fault = "the block count is beyond the file";
        return false;
    }
    std::vector<BlockInfo> infos(blocks);
    for (BlockInfo& info : infos) {
        std::uint32_t nameLength = 0;
        if (!readU32(stream, nameLength)) {
            fault = "a block header is cut short";
            return false;
        }
        // Taken as signed: a length of 0 or below, such as 0xffffffff read as -1, has no name
        // bytes to skip.
        const std::int32_t length = static_cast<std::int32_t>(nameLength);
        if ((length > 0 && !skipChecked(stream, static_cast<std::uint32_t>(length))) || !skipChecked(stream, 16) ||
            stream->read(info.word, sizeof(info.word)) != sizeof(info.word) || !skipChecked(stream, 4)) {
            fault = "a block header is cut short";
            return false;
        }
    }
    for (const BlockInfo& info : infos) {
        // Widened before multiplying: 65536 * 65536 would wrap to 0 in 32 bits and pass the check.
        // Words of 100, 32 and 150 skip 3200 vertex bytes and 300 index bytes.
        const std::uint64_t vertexBytes = std::uint64_t(info.word[1]) * info.word[2];
        const std::uint64_t indexBytes = std::uint64_t(info.word[3]) * 2;
        if (!skipChecked(stream, vertexBytes) || !skipChecked(stream, indexBytes)) {
            fault = "a block body is beyond the file";
            return false;
        }
    }
    return true;
}

bool StandardMeshFile::loadShadowLods(io::IStream* stream, std::string& fault)
{
    // A file may end after its levels: then it has no shadow levels and no portal mesh.
    if (stream->getAvailableBytes() == 0)
        return true;
    // The count is in the file only when the flag is not 0; otherwise it stays 0 and the portal
    // section follows directly.
    std::uint32_t flag = 0, count = 0;
    if (!readU32(stream, flag) || (flag != 0 && !readU32(stream, count))) {
        fault = "the shadow section is cut short";
        return false;
    }
    m_shadowLodCount = count;
    return true;
}

bool StandardMeshFile::loadPortalMesh(io::IStream* stream, std::string& fault)
{
    // The file may also end after the shadow section, which means no portal mesh and is not a
    // fault.
    if (stream->getAvailableBytes() == 0)
        return true;
    std::uint32_t present = 0, classId = 0;
    if (!readU32(stream, present)) {
        fault = "the portal section is cut short";
        return false;
    }
    if (present == 0)
        return true;
    if (!readU32(stream, classId) || classId != CID_PortalMesh) {
        fault = "the portal section names class " + hex(classId);
        return false;
    }
    SmartPtr<IBase> object = createAndRead(stream, classId, IID_IPortalMesh, fault);
    if (!object)
        return false;
    // Both pointers lead to the same object, the second through queryInterface, so the collider
    // can be null while the mesh is not.
    m_portalMesh = static_cast<IPortalMesh*>(object.get());
    m_portalCollider = static_cast<IPortalCollider*>(object->queryInterface(IID_IPortalCollider));
    return true;
}

} // namespace kelv::sarn::geom
