/*
 * Reads a bone hierarchy into one pooled array and turns the bones' relative transforms into
 * absolute ones. Loading checks every record first, then builds the array with parents ahead of
 * children, an order that transform(), the IK chain test and subtree freezing all rely on. Callers
 * change relative matrices, IK handles, post transforms or the frozen subtree, and the next
 * transform() brings these together in one forward pass. Whatever rewrites absolute matrices or
 * hit fields also takes a new pose stamp, so readers can notice the change.
 */
#include "animation/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "animation/AnimationFile.h"
#include "animation/BoneManager.h"
#include "animation/IkMath.h"
#include "base/Debug.h"
#include "base/Malloc.h"

namespace kelv::anim {

namespace {

// Stored parent value of a bone without a parent. It cannot clash with a real position, since
// those stay below 80.
constexpr std::uint16_t c_noParent = 0xFFFF;
// Version, count and 80 bones of the longest name and the larger transform.
constexpr std::uint64_t c_maxFileBytes = 8 + std::uint64_t(Skeleton::c_maxBoneCount) * (2 + 256 + 2 + 48);

void* take(sarn::IMemoryPool* pool, std::size_t size)
{
    // Before the module's init (tools, tests) the heap stands in for the pools.
    void* p = pool ? pool->alloc(static_cast<unsigned>(size)) : sarn::Malloc::malloc(size);
    if (p == nullptr)
        throw std::bad_alloc();
    return p;
}

// The pool argument must be the one the block was taken with, null included, because it alone
// decides between pool and heap.
void giveBack(sarn::IMemoryPool* pool, void* p)
{
    if (pool)
        pool->free(p);
    else
        sarn::Malloc::free(p);
}

bool finite(const float* values, int count)
{
    for (int i = 0; i < count; ++i)
        if (!std::isfinite(values[i]))
            return false;
    return true;
}

// A record as read from the file, held apart from Bone so that a fault found late leaves no
// half-built skeleton.
struct StoredBone {
    std::string name;
    std::uint16_t parent = c_noParent;
    float values[12] = {};
};

// One bone record; false with the reason on a fault.
bool readBone(sarn::LittleEndianReader& reader, std::uint32_t version, int position, StoredBone& bone,
              std::string& fault)
{
    if (!readStoredName(reader, bone.name)) {
        fault = "bad bone name";
        return false;
    }
    bone.parent = reader.u16();
    // Version 1 stores a 4 x 3 matrix in 12 floats, version 2 a quaternion and a position in 7.
    // Unread values stay 0.
    const int floats = version == 1 ? 12 : 7;
    for (int i = 0; i < floats; ++i)
        bone.values[i] = toFloat(reader.u32());
    if (!reader.ok()) {
        fault = "file too short";
        return false;
    }
    // Bone 0 can therefore only be parentless, and bone 5 may name 0 to 4. This keeps the later
    // lookup of the parent inside the array and lets single forward passes work.
    if (bone.parent != c_noParent && bone.parent >= position) {
        fault = "a parent does not precede its bone";
        return false;
    }
    if (!finite(bone.values, floats)) {
        fault = "a transform is not finite";
        return false;
    }
    return true;
}

Mat4 relativeOf(const StoredBone& bone, std::uint32_t version)
{
    Mat4 m;
    if (version == 1) {
        // Columns one after the other: float k is row k mod 4, column k div 4.
        for (int k = 0; k < 12; ++k)
            m[k % 4][k / 4] = bone.values[k];
        // The file leaves out the constant fourth column. Floats 3, 7 and 11 have already filled
        // row 3, the translation; float 5, for example, went to row 1, column 1.
        for (int r = 0; r < 3; ++r)
            m[r][3] = 0.0f;
        m[3][3] = 1.0f;
        return m;
    }
    const Quat q(bone.values[0], bone.values[1], bone.values[2], bone.values[3]);
    q.toMat(m);
    m.setTranslation(Vec3(bone.values[4], bone.values[5], bone.values[6]));
    return m;
}

} // namespace

Skeleton::Skeleton() = default;

Skeleton::Skeleton(const std::string& fileName, bool* ok, sarn::io::IStream* stream)
{
    const bool loaded = load(fileName, stream);
    if (ok)
        *ok = loaded;
}

// Delegating to the default constructor first gives the assignment a valid empty object, whose
// null bone array it can free.
Skeleton::Skeleton(const Skeleton& other) : Skeleton()
{
    *this = other;
}

Skeleton::~Skeleton()
{
    freeBones();
}

void* Skeleton::operator new(std::size_t size)
{
    return take(m_skeletonMemoryPool, size);
}

void Skeleton::operator delete(void* p)
{
    if (p)
        giveBack(m_skeletonMemoryPool, p);
}

// A pool that already exists is kept, so a repeated call changes nothing.
void Skeleton::initMemory()
{
    if (m_skeletonMemoryPool == nullptr)
        m_skeletonMemoryPool = sarn::createMemoryPool(sizeof(Skeleton), int(sizeof(Skeleton)) * 256, false, 0);
    if (m_skeletonSmallBoneMemoryPool == nullptr)
        m_skeletonSmallBoneMemoryPool = sarn::createMemoryPool(int(sizeof(Bone)) * c_smallBoneCount,
                                                               int(sizeof(Bone)) * c_smallBoneCount * 1024, false, 0);
    if (m_skeletonLargeBoneMemoryPool == nullptr)
        m_skeletonLargeBoneMemoryPool = sarn::createMemoryPool(int(sizeof(Bone)) * c_maxBoneCount,
                                                               int(sizeof(Bone)) * c_maxBoneCount * 256, false, 0);
}

// Skeletons that took blocks from the pools must be gone by now: with the pointers null, giveBack
// would hand their memory to the heap.
void Skeleton::closeMemory()
{
    for (sarn::IMemoryPool** pool :
         {&m_skeletonMemoryPool, &m_skeletonSmallBoneMemoryPool, &m_skeletonLargeBoneMemoryPool}) {
        if (*pool)
            (*pool)->release();
        *pool = nullptr;
    }
}

// The count must not exceed 80; load checks it and assignment takes it from an existing skeleton.
// The old bones go first, so pointers into the old array become invalid.
void Skeleton::allocateBones(int count)
{
    touchPose();
    freeBones();
    if (count <= 0)
        return;
    const bool large = count > c_smallBoneCount;
    // A block always has room for the full 10 or 80 records: 10 bones take a small one, 11 already
    // a large one.
    void* block = take(large ? m_skeletonLargeBoneMemoryPool : m_skeletonSmallBoneMemoryPool,
                       sizeof(Bone) * std::size_t(large ? c_maxBoneCount : c_smallBoneCount));
    m_bones = static_cast<Bone*>(block);
    // Just the first count records are constructed, and freeBones destroys the same number.
    for (int i = 0; i < count; ++i)
        new (&m_bones[i]) Bone();
    // The first record remembers the block's origin for freeBones, so a bone array has to have at
    // least one bone.
    m_bones[0].m_fromLargePool = large;
    m_boneCount = count;
}

void Skeleton::freeBones()
{
    if (m_bones == nullptr)
        return;
    // Read before the destructors run, as the flag lives inside the first record.
    const bool large = m_bones[0].m_fromLargePool;
    for (int i = 0; i < m_boneCount; ++i)
        m_bones[i].~Bone();
    giveBack(large ? m_skeletonLargeBoneMemoryPool : m_skeletonSmallBoneMemoryPool, m_bones);
    m_bones = nullptr;
    m_boneCount = 0;
}

bool Skeleton::load(const std::string& fileName, sarn::io::IStream* stream)
{
    std::vector<std::uint8_t> bytes;
    const FileBytes got = readFileBytes(fileName, stream, c_maxFileBytes, bytes);
    if (got == FileBytes::Missing)
        return false;
    m_fileName = fileName;
    sarn::LittleEndianReader reader(bytes.data(), bytes.size());
    const std::uint32_t version = reader.u32();
    std::string fault;
    if (got == FileBytes::TooLarge) {
        fault = "file too large";
    } else if (!reader.ok()) {
        fault = "file too short";
    } else if (version != 1 && version != 2) {
        sarn::Debug(contentErrorType()) << "Skeleton file " << fileName << " wrong file version " << version << "\n";
        return false;
    }
    // Read as signed, so a stored 0xFFFFFFFF becomes -1 and is refused by the range check.
    const std::int32_t count = static_cast<std::int32_t>(reader.u32());
    if (fault.empty() && !reader.ok())
        fault = "file too short";
    if (fault.empty() && (count < 0 || count > c_maxBoneCount))
        fault = "bone count " + std::to_string(count) + " is not 0 to 80";
    // The whole file is checked before a bone is made or a name registered.
    std::vector<StoredBone> stored;
    if (fault.empty()) {
        stored.resize(static_cast<std::size_t>(count));
        // The result of readBone can be ignored because each failure also fills the fault text,
        // which ends the loop.
        for (int i = 0; i < count && fault.empty(); ++i)
            readBone(reader, version, i, stored[std::size_t(i)], fault);
    }
    if (!fault.empty()) {
        sarn::Debug(sarn::c_DTWarning) << "Skeleton file " << fileName << " cannot be read: " << fault;
        return false;
    }
    allocateBones(count);
    BoneManager& names = BoneManager::getInstance();
    for (int i = 0; i < count; ++i) {
        const StoredBone& from = stored[std::size_t(i)];
        Bone& bone = m_bones[i];
        bone.m_nameIndex = names.addBoneName(cleanBoneName(from.name));
        // Pointers into the array stay valid because it is never resized in place, only replaced
        // whole.
        bone.m_parent = from.parent == c_noParent ? nullptr : &m_bones[from.parent];
        bone.m_relative = relativeOf(from, version);
        // Parents come first, so the parent's depth is already known.
        bone.m_depth = bone.m_parent ? bone.m_parent->m_depth + 1 : 0;
    }
    // With no root and no depth limit, this gives every bone a first absolute matrix relative to
    // the skeleton itself.
    transform(nullptr, -1);
    return true;
}

Skeleton& Skeleton::operator=(const Skeleton& other)
{
    // Without this test, allocateBones would free the very bones about to be copied.
    if (this == &other)
        return *this;
    allocateBones(other.m_boneCount);
    // Copying the records overwrites this flag, which must describe this object's own block, so it
    // is saved here and put back after the loop.
    const bool large = m_bones ? m_bones[0].m_fromLargePool : false;
    for (int i = 0; i < m_boneCount; ++i) {
        m_bones[i] = other.m_bones[i];
        // The copied pointer still leads into the other array. It is rebuilt from its position: a
        // parent at other.m_bones[1] becomes m_bones[1].
        m_bones[i].m_parent = other.m_bones[i].m_parent ? &m_bones[other.positionOf(other.m_bones[i].m_parent)] : nullptr;
        // The handle list is cleared below, so a copied index would point at nothing.
        m_bones[i].m_ikHandle = -1;
    }
    if (m_bones)
        m_bones[0].m_fromLargePool = large;
    m_ikHandles.clear();
    m_collisionBones = other.m_collisionBones;
    m_fileName = other.m_fileName;
    m_disabledBoneTreeRoot = other.m_disabledBoneTreeRoot;
    return *this;
}

std::int16_t Skeleton::getBoneIndex(short nameIndex) const
{
    for (int i = 0; i < m_boneCount; ++i)
        if (m_bones[i].m_nameIndex == nameIndex)
            return static_cast<std::int16_t>(i);
    return -1;
}

int Skeleton::getBoneParent(int bone) const
{
    return positionOf(m_bones[bone].m_parent);
}

void Skeleton::transform(const Mat4* root, int maxDepth)
{
    touchPose();
    for (int i = 0; i < m_boneCount; ++i) {
        Bone& bone = m_bones[i];
        // The frozen subtree's root stands earlier in the array and has its new matrix by now. The
        // root itself is not marked and goes through the normal path.
        if (bone.m_disabledRoot >= 0) {
            bone.m_absolute = m_bones[bone.m_disabledRoot].m_absolute;
            continue;
        }
        // With maxDepth 2, bones of depth 3 and more take over the parent's position but keep
        // their previous rotation rows.
        if (maxDepth >= 0 && bone.m_depth > maxDepth) {
            if (bone.m_parent)
                bone.m_absolute.setTranslation(bone.m_parent->m_absolute.getTranslation());
            continue;
        }
        // A handle off a two-bone chain is ignored whole.
        const bool ik = bone.m_ikHandle >= 0 && hasIkChain(i);
        // Solving rewrites the parent and grandparent before this bone is computed from them. As
        // the three are neighbours in the array, no other bone has yet been placed from the old
        // matrices; later children use the bent ones.
        if (ik) {
            Vec3 target = m_ikHandles[std::size_t(bone.m_ikHandle)].m_position;
            applyIK2BoneSolver(target, i);
        }
        if (bone.m_parent == nullptr) {
            if (root)
                bone.m_absolute.mult(bone.m_relative, *root);
            else
                bone.m_absolute = bone.m_relative;
            // On a parentless bone the post transform acts whole, translation included, unlike on
            // the bones below.
            if (bone.m_hasPostAbsolute)
                bone.m_absolute.mult(bone.m_absolute, bone.m_postAbsolute);
        } else if (!bone.m_hasPostAbsolute) {
            bone.m_absolute.mult(bone.m_relative, bone.m_parent->m_absolute);
        } else {
            // The post transform turns the bone; it never moves it.
            Mat4 t;
            t.mult(bone.m_relative, bone.m_parent->m_absolute);
            const Vec3 position = t.getTranslation();
            Mat4 post = bone.m_postAbsolute;
            post.setTranslation(Vec3(0.0f, 0.0f, 0.0f));
            t.setTranslation(Vec3(0.0f, 0.0f, 0.0f));
            bone.m_absolute.mult(t, post);
            bone.m_absolute.setTranslation(position);
        }
        // The handle's orientation replaces the rotation rows, including any turn from the post
        // transform; the position row stays as computed.
        if (ik) {
            const Mat4& orientation = m_ikHandles[std::size_t(bone.m_ikHandle)].m_orientation;
            for (int r = 0; r < 3; ++r)
                bone.m_absolute.setRow(r, orientation.getRow(r));
        }
    }
}

// Only stores the goal; the bones move at the next transform(). A second call for the same bone
// overwrites its handle. Handles are removed all together, so the index kept in a bone stays
// right.
void Skeleton::applyIk(int bone, const Vec3& position, const Mat4& orientation)
{
    if (bone < 0 || bone >= m_boneCount)
        return;
    Bone& b = m_bones[bone];
    if (b.m_ikHandle < 0) {
        IkHandle handle;
        handle.m_bone = bone;
        m_ikHandles.push_back(handle);
        b.m_ikHandle = static_cast<int>(m_ikHandles.size() - 1);
    }
    IkHandle& handle = m_ikHandles[std::size_t(b.m_ikHandle)];
    handle.m_position = position;
    handle.m_orientation = orientation;
}

void Skeleton::clearAllIk()
{
    for (const IkHandle& handle : m_ikHandles)
        if (handle.m_bone >= 0 && handle.m_bone < m_boneCount)
            m_bones[handle.m_bone].m_ikHandle = -1;
    m_ikHandles.clear();
}

bool Skeleton::hasIkChain(int bone) const
{
    // End, parent, grandparent, one after the other in the array.
    return bone >= 2 && bone < m_boneCount && m_bones[bone].m_parent == &m_bones[bone - 1] &&
           m_bones[bone - 1].m_parent == &m_bones[bone - 2];
}

void Skeleton::applyIK2BoneSolver(Vec3& target, int bone)
{
    if (!hasIkChain(bone))
        return;
    touchPose();
    Bone& end = m_bones[bone];
    Bone& mid = m_bones[bone - 1];
    Bone& start = m_bones[bone - 2];
    // The end's absolute matrix may still be from the previous pose, so it is renewed from the
    // middle joint before its position goes to the solver.
    end.m_absolute.mult(end.m_relative, mid.m_absolute);
    const Vec3 startPosition = start.m_absolute.getTranslation();
    Mat4 startRotation, midRotation;
    ikmath::applyIK2BoneSolver(Vec3(0.0f, 0.0f, 0.0f), startPosition, mid.m_absolute.getTranslation(),
                               end.m_absolute.getTranslation(), target, startRotation, midRotation);
    // The start joint turns in place about the world axes.
    start.m_absolute.mult(start.m_absolute, startRotation);
    // The rotation is about the world origin and would also swing the joint's position, hence the
    // saved one is restored.
    start.m_absolute.setTranslation(startPosition);
    // Reattaches the middle joint at its fixed offset from the turned start joint, which keeps the
    // upper bone's length.
    mid.m_absolute.setTranslation(start.m_absolute.transformPoint(mid.m_relative.getTranslation()));
    // The middle joint aims its x axis at the target; a failed normalisation
    // stops the construction with the failing row zero.
    Vec3 x = target - mid.m_absolute.getTranslation();
    Vec3 y(0.0f, -1.0f, 0.0f);
    // This old row survives only if x cannot be normalised, as when the target lies on the joint;
    // otherwise the cross product replaces it.
    Vec3 z = mid.m_absolute.getRow(2);
    if (x.normalize() == 0) {
        // For x = (1, 0, 0), z becomes (0, 0, -1) and y comes back as (0, -1, 0). A target
        // straight above or below makes x parallel to y, so z is zero and the construction stops
        // here.
        z = sarn::cross(x, y);
        if (z.normalize() == 0) {
            y = sarn::cross(z, x);
            if (y.normalize() == 0) {
                x = sarn::cross(y, z);
                x.normalize();
            }
        }
    }
    mid.m_absolute.setRow(0, x);
    mid.m_absolute.setRow(1, y);
    mid.m_absolute.setRow(2, z);
}

void Skeleton::disableBoneTree(short nameIndex)
{
    if (m_disabledBoneTreeRoot >= 0)
        return;
    const int b = getBoneIndex(nameIndex);
    if (b < 0)
        return;
    m_disabledBoneTreeRoot = b;
    // The root is marked just for this pass so that its children inherit the mark. With root 3,
    // bone 4 under 3 and bone 5 under 4 both get 3 in one sweep, since parents come first.
    m_bones[b].m_disabledRoot = b;
    for (int i = 0; i < m_boneCount; ++i)
        if (m_bones[i].m_parent && m_bones[i].m_parent->m_disabledRoot >= 0)
            m_bones[i].m_disabledRoot = m_bones[i].m_parent->m_disabledRoot;
    // Unmarked again, or transform() would copy the root's matrix onto itself and the root would
    // stop moving too.
    m_bones[b].m_disabledRoot = -1;
}

void Skeleton::resetDisableBoneTree()
{
    if (m_disabledBoneTreeRoot < 0)
        return;
    m_disabledBoneTreeRoot = -1;
    for (int i = 0; i < m_boneCount; ++i)
        m_bones[i].m_disabledRoot = -1;
}

// The matrices stay in place but are ignored while the flag is off; the absolute transforms change
// at the next transform().
void Skeleton::removeAllPostAbsoluteBoneTransforms()
{
    for (int i = 0; i < m_boneCount; ++i)
        m_bones[i].m_hasPostAbsolute = false;
}

// Takes no new pose stamp, because absolute matrices are untouched until the next transform(). A
// null position keeps the current translation.
void Skeleton::setRelativeBoneTransform(int bone, const Quat& rotation, const Vec3* position, float weight)
{
    if (bone < 0 || bone >= m_boneCount)
        return;
    Mat4& relative = m_bones[bone].m_relative;
    const Vec3 current = relative.getTranslation();
    Quat q = rotation;
    Vec3 translation = position ? *position : current;
    if (weight < 1.0f) {
        Quat from;
        from.fromMat(relative);
        q.slerp(from, rotation, weight);
        // Linear blend: from 10 towards 20 with weight 0.25 gives 12.5.
        if (position)
            translation = current + (*position - current) * weight;
    }
    q.toMat(relative);
    relative.setTranslation(translation);
}

// Bones are matched by array position, not by name, so both skeletons should share a layout. With
// 12 and 10 bones the first 10 are copied and the rest keep their pose.
void Skeleton::copyPose(const Skeleton& from)
{
    touchPose();
    const int count = std::min(m_boneCount, from.m_boneCount);
    for (int i = 0; i < count; ++i) {
        const Bone& source = from.m_bones[i];
        Bone& to = m_bones[i];
        to.m_relative = source.m_relative;
        to.m_absolute = source.m_absolute;
        to.m_postAbsolute = source.m_postAbsolute;
        to.m_hasPostAbsolute = source.m_hasPostAbsolute;
    }
}

void Skeleton::setSkeletonCollisionBone(short nameIndex, float radius, float offset, int material)
{
    const int b = getBoneIndex(nameIndex);
    if (b < 0 || m_bones[b].m_parent == nullptr)
        return;
    // Hit fields are read through the same view as the pose, so changing them needs a new stamp as
    // well.
    touchPose();
    m_bones[b].m_collisionOffset = offset;
    m_bones[b].m_collisionRadius = radius;
    m_bones[b].m_collisionMaterial = material;
    m_collisionBones.push_back(b);
}

} // namespace kelv::anim
