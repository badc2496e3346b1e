#include "base/math/MathModule.h"

#include "base/TypeNames.h"
#include "base/math/Vector.h"

#include <typeinfo>

namespace kelv::sarn {

void MathModule::getClassList(std::vector<ClassRegInfo>&) {}

void MathModule::getSingletonList(std::vector<SingletonRegInfo>&) {}

bool MathModule::init()
{
    // Registered three times each, under the same key, as the module always has.
    for (int i = 0; i < 3; ++i) {
        registerNameForType(typeid(Vec2).name(), "vec2");
        registerNameForType(typeid(Vec3).name(), "vec3");
        registerNameForType(typeid(Vec4).name(), "vec4");
    }
    return true;
}

bool MathModule::close()
{
    return true;
}

} // namespace kelv::sarn
