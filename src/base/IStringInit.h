#pragma once
// Objects that are set up from one text.
#include <string>

#include "base/IBase.h"

namespace kelv::sarn {

constexpr u32 IID_IStringInit = 40008;

class IStringInit : public IBase {
public:
    virtual bool init(const std::string& text) = 0;
};

} // namespace kelv::sarn
