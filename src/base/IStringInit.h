#pragma once
// Objects that are set up from one text.
#include <string>

#include "base/BaseIds.h"
#include "base/IBase.h"

namespace kelv::sarn {

class IStringInit : public IBase {
public:
    virtual bool init(const std::string& text) = 0;
};

} // namespace kelv::sarn
