#pragma once
// The store of loaded bone animations, by the path they were asked for, in
// the order of first request; and the cache file that lists those paths.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Debug.h"

namespace kelv::anim {

// The state machine's errors end the level load that meets them; later (a
// script run from a console) they only warn and refuse that one operation.
sarn::DebugType faultType();

class BoneAnimation;

struct LoadedAnimationInfo {
    LoadedAnimationInfo();
    ~LoadedAnimationInfo();
    std::string m_path;
    // Null while only the cache named it; the keyframes come from the
    // animation's own file at its first request.
    std::unique_ptr<BoneAnimation> m_animation;
};

inline constexpr const char* cacheFileName = "cache/animationCache.dat";

// Reads the paths of a cache file's image. False, with the list emptied,
// when the count is negative or a path runs past the end.
bool parseAnimationCache(const std::uint8_t* data, std::size_t size, std::vector<std::string>& paths);
std::string writeAnimationCache(const std::vector<std::string>& paths);

class AnimationManager {
public:
    AnimationManager();
    virtual ~AnimationManager();
    AnimationManager(const AnimationManager&) = delete;
    AnimationManager& operator=(const AnimationManager&) = delete;

    // The record for a path, loading the animation on its first request;
    // null when it cannot be had.
    LoadedAnimationInfo* getAnimation(const std::string& path);
    void loadCache();
    // Through the file layer; false when it refuses.
    bool saveCache() const;

    const std::vector<std::unique_ptr<LoadedAnimationInfo>>& loadedAnimations() const { return m_loadedAnimations; }
    bool cacheRead() const { return m_cacheRead; }

private:
    std::vector<std::unique_ptr<LoadedAnimationInfo>> m_loadedAnimations;
    bool m_cacheRead = false;
};

} // namespace kelv::anim
