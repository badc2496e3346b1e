/*
 * Reads a tree file into memory and writes the same layout back. Both load calls end in read,
 * which takes the header, boxes, block lists, collision entry, vertices and indices in that fixed
 * order and leaves the reason in fault when it stops. The stream load clears the contents before
 * reading and again after a failure, so a half-read tree is never kept. Save must follow the same
 * order as read, because apart from counts and text lengths nothing in the layout marks where a
 * part begins.
 */
#include "geometry/TreeMeshFile.h"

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

// The six floats are the minimum corner, then the maximum corner, as writeBox puts them. One NaN
// or infinite value refuses the box before it can reach the radius calculation.
bool readBox(io::IStream* stream, LocalBoundingBox& box)
{
    float v[6];
    if (stream->read(v, sizeof(v)) != sizeof(v))
        return false;
    for (float c : v)
        if (!std::isfinite(c))
            return false;
    box = LocalBoundingBox(Vec3(v[0], v[1], v[2]), Vec3(v[3], v[4], v[5]));
    box.calcRadius();
    return true;
}

bool readText(io::IStream* stream, std::string& text)
{
    std::uint32_t word = 0;
    if (!readU32(stream, word))
        return false;
    // The length is taken as signed, so 0 and words with the top bit set, such as 0xFFFFFFFF (-1),
    // mean an empty text and no further bytes are read.
    const std::int32_t length = static_cast<std::int32_t>(word);
    text.clear();
    if (length < 1)
        return true;
    if (!fits(stream, static_cast<std::uint32_t>(length), 1))
        return false;
    text.resize(static_cast<std::size_t>(length));
    return stream->read(text.data(), static_cast<u32>(length)) == static_cast<u32>(length);
}

// A short write counts as failure. The comparison uses the full size, so a block too large for 32
// bits also fails instead of passing with its length cut.
bool writeBytes(io::IStream* stream, const void* data, std::size_t size)
{
    return stream->write(data, static_cast<u32>(size)) == size;
}

bool writeU32(io::IStream* stream, std::uint32_t value)
{
    return writeBytes(stream, &value, sizeof(value));
}

bool writeBox(io::IStream* stream, const LocalBoundingBox& box)
{
    const float v[6] = {box.m_min.x, box.m_min.y, box.m_min.z, box.m_max.x, box.m_max.y, box.m_max.z};
    return writeBytes(stream, v, sizeof(v));
}

// Writes the number of elements, not bytes, then their raw memory: three 16-bit indices take 4 + 6
// = 10 bytes. T must therefore be a plain record whose memory layout is the file layout.
template <typename T> bool writeArray(io::IStream* stream, const std::vector<T>& items)
{
    return writeU32(stream, static_cast<std::uint32_t>(items.size())) &&
           (items.empty() || writeBytes(stream, items.data(), items.size() * sizeof(T)));
}

} // namespace

// Stops at the first failed write and returns false, leaving what was already written in the
// stream.
bool TreeMeshFile::save(io::IStream* stream, unsigned collisionLevel) const
{
    if (!writeU32(stream, c_version) || !writeU32(stream, 0) || !writeU32(stream, m_billboardAngleCount) ||
        !writeBox(stream, m_bounds) || !writeBox(stream, m_secondBounds))
        return false;
    for (const auto& list : m_blocks) {
        if (!writeU32(stream, static_cast<std::uint32_t>(list.size())))
            return false;
        for (const Block& block : list)
            if (!writeU32(stream, block.first) || !writeU32(stream, block.second) ||
                !writeU32(stream, static_cast<std::uint32_t>(block.texture.size())) ||
                !writeBytes(stream, block.texture.data(), block.texture.size()))
                return false;
    }
    // Without a collider, at a level other than 0, or when the collider cannot write itself, class
    // 0 is written instead. readCollision takes that as a tree without collision, so a file saved
    // at level 1 loads back with no collider.
    auto* persist = m_collider && collisionLevel == 0
                        ? static_cast<io::IStreamPersist*>(m_collider->queryInterface(io::IID_IStreamPersist))
                        : nullptr;
    if (persist) {
        if (!writeU32(stream, persist->getClassID()) || !persist->save(stream))
            return false;
    } else if (!writeU32(stream, 0)) {
        return false;
    }
    return writeArray(stream, m_vertices) && writeArray(stream, m_indices);
}

void TreeMeshFile::clear()
{
    m_billboardAngleCount = 1;
    m_bounds = LocalBoundingBox();
    m_secondBounds = LocalBoundingBox();
    for (auto& list : m_blocks)
        list.clear();
    m_collider.reset();
    m_collisionMesh.reset();
    m_vertices.clear();
    m_indices.clear();
}

TreeMeshFile::Result TreeMeshFile::load(const std::string& name)
{
    io::File file;
    // This returns before clear, so contents from an earlier load stay when the file cannot be
    // opened.
    if (!file.open(name, io::FMOpen, io::FARead, 0))
        return Result::Missing;
    // Declared after file, so the wrapper is released first, while the file it reads from is still
    // there.
    auto stream = SmartPtr<MeshFileStream>::adopt(new MeshFileStream(file.getStream()));
    return load(stream.get(), name);
}

TreeMeshFile::Result TreeMeshFile::load(io::IStream* stream, const std::string& name)
{
    // read leaves m_collider alone when the collision entry names no class, so without this an
    // earlier tree's collider would survive.
    clear();
    std::string fault;
    if (read(stream, fault))
        return Result::Loaded;
    clear();
    Debug(c_DTWarning) << "Tree mesh file " << name << " cannot be read: " << fault;
    return Result::Failed;
}

// A path that returns false has to set fault first, since load puts it in the warning. Bytes after
// the index array are not looked at.
bool TreeMeshFile::read(io::IStream* stream, std::string& fault)
{
    std::uint32_t version = 0, reserved = 0;
    if (!readU32(stream, version) || !readU32(stream, reserved)) {
        fault = "the header is cut short";
        return false;
    }
    // The reserved word is read to move past it, and its value is not checked. The message spells
    // out 3, so it has to change together with c_version.
    if (version != c_version) {
        fault = "version " + std::to_string(version) + " is not 3";
        return false;
    }
    if (!readU32(stream, m_billboardAngleCount) || !readBox(stream, m_bounds) || !readBox(stream, m_secondBounds)) {
        fault = "the boxes are cut short or not finite";
        return false;
    }
    for (int list = 0; list < 4; ++list) {
        std::uint32_t count = 0;
        // A block is two words and a length at the least.
        if (!readU32(stream, count) || !fits(stream, count, 12)) {
            fault = "block list " + std::to_string(list) + " is longer than the file";
            return false;
        }
        // The count has passed the check against the bytes left, so a false one cannot force a
        // huge allocation: with 100 bytes left, at most 8 blocks of 12 bytes fit.
        m_blocks[list].resize(count);
        for (Block& block : m_blocks[list])
            if (!readU32(stream, block.first) || !readU32(stream, block.second) || !readText(stream, block.texture)) {
                fault = "a block of list " + std::to_string(list) + " is cut short";
                return false;
            }
    }
    if (!readCollision(stream, fault))
        return false;
    std::uint32_t count = 0;
    if (!readU32(stream, count) || !fits(stream, count, sizeof(VertexDifNormal2SetTex2D))) {
        fault = "the vertex array is longer than the file";
        return false;
    }
    m_vertices.resize(count);
    // An empty array skips the read, as data() may then be null. Otherwise the whole array is read
    // at once: 3 vertices take 3 * 44 = 132 bytes.
    if (count && stream->read(m_vertices.data(), count * u32(sizeof(VertexDifNormal2SetTex2D))) !=
                     count * sizeof(VertexDifNormal2SetTex2D)) {
        fault = "the vertex array is cut short";
        return false;
    }
    if (!readU32(stream, count) || !fits(stream, count, 2)) {
        fault = "the index array is longer than the file";
        return false;
    }
    m_indices.resize(count);
    if (count && stream->read(m_indices.data(), count * 2) != count * 2) {
        fault = "the index array is cut short";
        return false;
    }
    return true;
}

bool TreeMeshFile::readCollision(io::IStream* stream, std::string& fault)
{
    std::uint32_t classId = 0;
    if (!readU32(stream, classId)) {
        fault = "the collision class is cut short";
        return false;
    }
    if (classId == 0)
        return true;
    // The block carries no length: only a class we know may read it.
    if (classId != CID_SimpleCollisionMesh) {
        fault = "the collision entry names class " + hex(classId);
        return false;
    }
    SmartPtr<IBase> object = SmartPtr<IBase>::adopt(m_classes.createInstance(classId, IID_IVectorCollider, nullptr));
    if (!object) {
        fault = "class " + hex(classId) + " is not registered";
        return false;
    }
    auto* persist = static_cast<io::IStreamPersist*>(object->queryInterface(io::IID_IStreamPersist));
    if (!persist || !persist->load(stream)) {
        fault = "the collision block is broken";
        return false;
    }
    // The cast from IBase holds because createInstance was asked for IID_IVectorCollider.
    // m_collider and m_collisionMesh are two interfaces of the same object, set only once its
    // block has loaded.
    m_collider = static_cast<IVectorCollider*>(object.get());
    m_collisionMesh = static_cast<collision::ICollisionMesh*>(object->queryInterface(world::IID_ICollisionMesh));
    return true;
}

} // namespace kelv::sarn::geom
