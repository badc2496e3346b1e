#pragma once
// What the particle templates share: a counted template of their class id
// that is saved to scripts and pre-cached.
#include "world/templ/CountedTemplate.h"

namespace kelv::sarn::world {

template <u32 ClassId>
class CountedEffectTemplate : public CountedTemplate<ClassId> {
public:
    IBase* queryInterface(u32 iid) override
    {
        if (iid == io::IID_IConsoleSaveable)
            return static_cast<io::IConsoleSaveable*>(this);
        return CountedTemplate<ClassId>::queryInterface(iid);
    }

protected:
    CountedEffectTemplate() { this->updateFlags(TFPreCacheObject, 0); }
    ~CountedEffectTemplate() override = default;
};

} // namespace kelv::sarn::world
