/*
 * Defines the one shared working folder string, empty until assigned.
 */
#include "base/SarnSettings.h"

namespace kelv::sarn {

std::string SarnSettings::m_workingFolder;

} // namespace kelv::sarn
