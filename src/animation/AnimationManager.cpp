/*
 * Keeps one record per requested animation path and loads keyframes on demand. The first request
 * with an empty store tries the cache file, which supplies names and their order but no keyframes;
 * each record then loads from its own file when asked for. Saving writes the paths of the store
 * back in the same layout that the parser reads: a count, then a length and bytes for each path.
 */
#include "animation/AnimationManager.h"

#include <cstring>

#include "animation/BoneAnimation.h"
#include "io/File.h"
#include "io/InstallationPath.h"
#include "world/BundleTemplate.h"

namespace kelv::anim {

using sarn::Debug;

sarn::DebugType faultType()
{
    return sarn::world::BundleTemplate::levelLoading() ? sarn::c_DTError : sarn::c_DTWarning;
}

// Defined here because the header only forward-declares BoneAnimation, and unique_ptr needs the
// complete type to destroy it.
LoadedAnimationInfo::LoadedAnimationInfo() = default;
LoadedAnimationInfo::~LoadedAnimationInfo() = default;

namespace {

bool readInt(const std::uint8_t* data, std::size_t size, std::size_t& at, std::int32_t& value)
{
    // Callers keep at no larger than size, so the subtraction cannot wrap. The copy below takes
    // the bytes in the host's order and needs no alignment.
    if (size - at < 4)
        return false;
    std::memcpy(&value, data + at, 4);
    at += 4;
    return true;
}

void appendInt(std::string& out, std::int32_t value)
{
    char bytes[4];
    std::memcpy(bytes, &value, 4);
    out.append(bytes, 4);
}

std::unique_ptr<BoneAnimation> loadFromFile(const std::string& path)
{
    bool ok = false;
    // The constructor reports failure through ok; a half-loaded object is destroyed here and null
    // returned.
    auto animation = std::make_unique<BoneAnimation>(path, &ok, nullptr);
    return ok ? std::move(animation) : nullptr;
}

} // namespace

bool parseAnimationCache(const std::uint8_t* data, std::size_t size, std::vector<std::string>& paths)
{
    paths.clear();
    std::size_t at = 0;
    std::int32_t count = 0;
    // Every entry takes at least its length word, so the count is bounded by
    // the bytes present before anything is reserved.
    if (!readInt(data, size, at, count) || count < 0 || static_cast<std::size_t>(count) > (size - at) / 4)
        return false;
    paths.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t length = 0;
        if (!readInt(data, size, at, length)) {
            paths.clear();
            return false;
        }
        // A zero or negative length gives an empty path and consumes no further bytes, so the
        // entry keeps its place. For example, count 2, length 3, "abc", length 0 is 15 bytes and
        // gives "abc" and an empty path.
        if (length < 1) {
            paths.emplace_back();
            continue;
        }
        if (static_cast<std::size_t>(length) > size - at) {
            paths.clear();
            return false;
        }
        paths.emplace_back(reinterpret_cast<const char*>(data + at), static_cast<std::size_t>(length));
        at += static_cast<std::size_t>(length);
    }
    return true;
}

std::string writeAnimationCache(const std::vector<std::string>& paths)
{
    std::string out;
    appendInt(out, static_cast<std::int32_t>(paths.size()));
    for (const std::string& path : paths) {
        appendInt(out, static_cast<std::int32_t>(path.size()));
        out += path;
    }
    return out;
}

AnimationManager::AnimationManager() = default;
AnimationManager::~AnimationManager() = default;

void AnimationManager::loadCache()
{
    sarn::io::File file;
    if (!file.open(cacheFileName, sarn::io::FMOpen, sarn::io::FARead, 0))
        return;
    // Set before the contents are checked, so an unreadable cache is not opened again on every
    // request.
    m_cacheRead = true;
    // A list of names: anything near this size is not a cache.
    constexpr sarn::u32 c_largestCache = 64u << 20;
    const sarn::u32 size = file.getSize();
    std::vector<std::uint8_t> bytes;
    std::vector<std::string> paths;
    bool whole = size <= c_largestCache;
    if (whole) {
        bytes.resize(size);
        // An empty file skips the read and is then refused by the parser, which finds no count.
        whole = bytes.empty() || file.read(bytes.data(), size) == size;
    }
    if (!whole || !parseAnimationCache(bytes.data(), bytes.size(), paths)) {
        Debug(sarn::c_DTWarning) << cacheFileName << " cannot be read: the animations load from their own files";
        return;
    }
    for (std::string& path : paths) {
        auto record = std::make_unique<LoadedAnimationInfo>();
        record->m_path = std::move(path);
        m_loadedAnimations.push_back(std::move(record));
    }
}

bool AnimationManager::saveCache() const
{
    std::vector<std::string> paths;
    paths.reserve(m_loadedAnimations.size());
    // Includes names that came from the cache and were never loaded, so saving does not lose them.
    for (const auto& record : m_loadedAnimations)
        paths.push_back(record->m_path);
    return sarn::io::writeScriptFile(cacheFileName, "AnimationStateMachine.saveAnimationCache",
                                     writeAnimationCache(paths));
}

LoadedAnimationInfo* AnimationManager::getAnimation(const std::string& path)
{
    if (m_loadedAnimations.empty() && !m_cacheRead)
        loadCache();
    for (const auto& record : m_loadedAnimations)
        if (record->m_path == path) {
            // A cached name keeps its place in the store; its keyframes
            // still come from its own file.
            if (!record->m_animation)
                record->m_animation = loadFromFile(path);
            // A cached name whose file fails to load keeps its record and is tried again at the
            // next request; an unknown path that fails leaves no record.
            return record->m_animation ? record.get() : nullptr;
        }
    std::unique_ptr<BoneAnimation> animation = loadFromFile(path);
    if (!animation)
        return nullptr;
    auto record = std::make_unique<LoadedAnimationInfo>();
    record->m_path = path;
    record->m_animation = std::move(animation);
    m_loadedAnimations.push_back(std::move(record));
    // Records are held by pointer, so this address stays valid when the vector grows.
    return m_loadedAnimations.back().get();
}

} // namespace kelv::anim
