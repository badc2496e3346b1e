#pragma once
// The vector templates and their float typedefs (Vec2, Pos2, Vec3, Pos3, Vec4).
#include "base/math/BaseVector2.h"
#include "base/math/BaseVector3.h"
#include "base/math/BaseVector4.h"
