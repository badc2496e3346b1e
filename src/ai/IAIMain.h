#pragma once
// What the world grid tells the AI: an object with an AI component moved.
#include "base/IBase.h"

namespace kelv::vh::ai {

class IAIMain {
public:
    virtual ~IAIMain() = default;
    virtual bool isInitialised() const = 0;
    virtual void updateAIObject(kelv::sarn::IBase* aiObject) = 0;
    // Null while the AI is not running.
    static inline IAIMain* instance = nullptr;
};

} // namespace kelv::vh::ai
