#pragma once
// The geometry base module's commands: the settings of tree and standard
// mesh templates and of the active object's geometry, and the process-wide
// mesh settings. Each is active while its kind of template or geometry is.
#include <list>

#include "base/ConsoleObject.h"

namespace kelv::sarn::geom {

class StandardMesh;
class StandardMeshTemplate;
class TreeMeshTemplate;
class ITreeMesh;
class IScaleable;
class IAnimatedMeshTemplate;
class SimpleGeomTemplate;
class SimpleGeom;

// Null unless the active geometry template (or the active object's
// geometry) is of that kind.
TreeMeshTemplate* getTreeMeshTemplate();
StandardMeshTemplate* getStandardMeshTemplate();
IAnimatedMeshTemplate* getAnimatedMeshTemplate();
SimpleGeomTemplate* getSimpleGeomTemplate();
SimpleGeom* getSimpleGeom();
IScaleable* getScaleableTemplate();
ITreeMesh* getTreeMesh();
StandardMesh* getStandardMesh();
IScaleable* getScaleable();

// Three level switch distances on the active standard mesh template;
// nothing without one.
void setLodRange(int level0, float distance0, int level1, float distance1, int level2, float distance2);

// Kept for the process: descriptors outlive the module.
std::list<ConsoleObject*>& geometryBaseModuleCommands();

} // namespace kelv::sarn::geom
