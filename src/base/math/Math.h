#pragma once
// Every math type of the engine base.
#include "base/math/BaseMatrix4.h"
#include "base/math/BaseQuaternion.h"
#include "base/math/BoundingBox.h"
#include "base/math/Frustum.h"
#include "base/math/LocalBoundingBox.h"
#include "base/math/MatrixFunctions.h"
#include "base/math/Ray3.h"
#include "base/math/Vector.h"
