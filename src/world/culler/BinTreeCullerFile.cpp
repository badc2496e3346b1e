// The tree file: the version text, the rooted objects grouped by template
// (each as its leaf index), the end marker, then the nodes in pre-order.
#include <cstring>
#include <map>
#include <unordered_map>

#include "io/FileManager.h"
#include "world/IObjectTemplate.h"
#include "world/culler/BinTreeCuller.h"

namespace kelv::sarn::world {

namespace {

const std::string versionStr = "Ver 0.7";
const std::string endOfFileStr = "END OF FILE";

class FileWriter {
public:
    explicit FileWriter(io::IStream* stream) : m_stream(stream) {}

    void i32(std::int32_t v)
    {
        const std::uint32_t u = static_cast<std::uint32_t>(v);
        // Low byte first on every host: 258 goes out as 02 01 00 00, and -1 as four FF bytes.
        const unsigned char b[4] = {static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8),
                                    static_cast<unsigned char>(u >> 16), static_cast<unsigned char>(u >> 24)};
        m_stream->write(b, 4);
    }
    void f32(float v)
    {
        std::uint32_t u;
        std::memcpy(&u, &v, 4);
        i32(static_cast<std::int32_t>(u));
    }
    // Length first, then the bytes without a terminator, so a reader must take the count before
    // the characters.
    void text(const std::string& s)
    {
        i32(static_cast<std::int32_t>(s.size()));
        m_stream->write(s.data(), static_cast<u32>(s.size()));
    }
    void sphere(const BinTreeCuller::Node* n)
    {
        f32(n->centre.x);
        f32(n->centre.y);
        f32(n->centre.z);
        f32(n->radius);
    }

private:
    io::IStream* m_stream;
};

} // namespace

bool BinTreeCuller::save(const std::string& fileName, io::IFileSystem* fileSystem)
{
    refitStale();
    if (fileSystem == nullptr)
        fileSystem = io::fileManager;
    if (fileSystem == nullptr)
        return false;
    SmartPtr<io::INonlinearStream> stream =
        SmartPtr<io::INonlinearStream>::adopt(fileSystem->open(fileName, io::FMCreate, io::FAWrite, 0));
    if (!stream)
        return false;
    FileWriter out(stream.get());
    out.text(versionStr);
    // Has to run before the leaves are listed: the group indices are positions in that list and
    // must match the leaf numbers written with the nodes.
    optimize();

    CullerValueList leaves;
    getAllObjects(leaves);
    std::map<const IObjectTemplate*, std::vector<std::int32_t>> groups;
    std::int32_t objectCount = 0;
    for (size_t i = 0; i < leaves.size(); ++i) {
        const IObject* object = cullerObject(leaves[i]);
        if (object->m_template != nullptr && (object->m_flags & OFRoot) != 0) {
            // The index counts skipped leaves too: if only leaves 0 and 2 of three qualify, their
            // numbers stay 0 and 2.
            groups[object->m_template].push_back(static_cast<std::int32_t>(i));
            ++objectCount;
        }
    }
    // The number of groups is not written; a reader knows they are over when the group sizes add
    // up to this total.
    out.i32(objectCount);
    for (const auto& [templ, indices] : groups) {
        out.text(templ->getName());
        out.i32(static_cast<std::int32_t>(indices.size()));
        for (std::int32_t index : indices)
            out.i32(index);
    }
    out.text(endOfFileStr);

    if (m_root) {
        std::int32_t leafIndex = 0;
        // The member stack may hold entries already, so the walk stops at its starting height
        // instead of at empty.
        const size_t base = m_stack.size();
        m_stack.push_back(m_root);
        while (m_stack.size() > base) {
            Node* n = m_stack.back();
            m_stack.pop_back();
            if (n->isLeaf()) {
                out.i32(leafIndex++);
                out.sphere(n);
            } else {
                // -1 marks an inner node, followed by exactly two subtrees, left first. A root
                // with a leaf on the left and an inner node of two leaves on the right writes -1,
                // 0, -1, 1, 2, each with its sphere.
                out.i32(-1);
                out.sphere(n);
                m_stack.push_back(n->right);
                m_stack.push_back(n->left);
            }
        }
    }
    return true;
}

} // namespace kelv::sarn::world
