#pragma once
// The module of the file project: lists its eight classes with the class
// registry. It has no singletons, and init and close do nothing.
#include <vector>

#include "base/IModule.h"
#include "io/IoIds.h"

namespace kelv::sarn::io {

class FileModule : public kelv::sarn::ModuleComponent {
public:
    void getClassList(std::vector<kelv::sarn::ClassRegInfo>& list) override;
    void getSingletonList(std::vector<kelv::sarn::SingletonRegInfo>&) override {}
    bool init() override { return true; }
    bool close() override { return true; }
};

} // namespace kelv::sarn::io
