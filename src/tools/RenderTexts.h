#pragma once
// Text forms of a few render values, and the texture debugger, which does
// nothing in the server. The console namespace has the same forms, except
// that its texture reader takes a word.
#include <istream>
#include <ostream>
#include <string>

#include "base/IBase.h"
#include "tools/ToolIds.h"

namespace kelv::sarn::rend {

// One bit per mode; anything unknown reads as 65536.
enum MultiSampleMode : u32 {};
enum DeviceBehaviourMode : u32 {};
enum TextureFormat : u32 {};

class IScaleFilter : public IBase {};
class ITexture;

std::ostream& operator<<(std::ostream& os, MultiSampleMode mode);
std::istream& operator>>(std::istream& is, MultiSampleMode& mode);
std::ostream& operator<<(std::ostream& os, DeviceBehaviourMode mode);
// An unknown word leaves the value as it was.
std::istream& operator>>(std::istream& is, DeviceBehaviourMode& mode);
std::ostream& operator<<(std::ostream& os, TextureFormat format);
std::istream& operator>>(std::istream& is, TextureFormat& format);
// Writes nothing; reads a word and makes the scale filter class of that name
// (null: the server registers none).
std::ostream& operator<<(std::ostream& os, IScaleFilter* filter);
std::istream& operator>>(std::istream& is, IScaleFilter*& filter);
// Writes and reads nothing.
std::ostream& operator<<(std::ostream& os, ITexture* texture);
std::istream& operator>>(std::istream& is, ITexture*& texture);

void beginTextureDebuggerList(std::string name, std::string group);
void addTextureDebuggerList(ITexture* texture);
void endTextureDebuggerList();

} // namespace kelv::sarn::rend

namespace kelv::sarn::console {

using rend::operator<<;
std::istream& operator>>(std::istream& is, rend::MultiSampleMode& mode);
std::istream& operator>>(std::istream& is, rend::DeviceBehaviourMode& mode);
std::istream& operator>>(std::istream& is, rend::TextureFormat& format);
std::istream& operator>>(std::istream& is, rend::IScaleFilter*& filter);
// Takes one word and leaves no texture.
std::istream& operator>>(std::istream& is, rend::ITexture*& texture);

} // namespace kelv::sarn::console
