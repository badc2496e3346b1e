/*
 * Collects the 32-bit numbers that identify interfaces and classes at run time. An IID constant is
 * what a caller hands to queryInterface, as advancedDevice does with IID_IAdvancedInputDevice, and
 * a CID constant identifies a class. Both kinds are plain u32, so the compiler will not notice one
 * passed in place of the other.
 */
#pragma once
// Class and interface ids of this subsystem, each defined here and nowhere else.
#include "base/IBase.h"

namespace kelv::sarn::io {

// Being constexpr at namespace scope, each constant has internal linkage, so many source files can
// include this header without clashing definitions. Many values exceed the signed 32-bit range and
// must stay unsigned.
constexpr u32 CID_AsyncMultiStreamer = 2878162428u;

constexpr u32 CID_BufferedStream = 4290310650u;

constexpr u32 CID_FileChangeManager = 862549759u;

constexpr u32 CID_FileManager = 2677322748u;

constexpr u32 CID_UnixFileSystem = 3230030076u;

constexpr u32 IID_IFlatArchive = 3501783291u;
constexpr u32 IID_IFlatArchiveHandler = 2567695868u;
constexpr u32 CID_FlatArchiveHandler = 1342164478u;

constexpr u32 IID_IArchive = 1667578622u;
constexpr u32 IID_IArchiveHandler = 2760103932u;

// One interface id stands beside two class ids, so the interface id alone does not tell which
// class is behind a pointer.
constexpr u32 IID_ICacheManager = 1214062334u;
constexpr u32 CID_NullCacheManager = 1242022142u;
constexpr u32 CID_CacheManager = 1161319934u;

constexpr u32 IID_IConsoleSaveable = 923378943u;

constexpr u32 IID_IControlMap = 2767079420u;
constexpr u32 CID_ControlMap = 3301777659u;

constexpr u32 IID_IControlMapManager = 895468287u;
constexpr u32 CID_ControlMapManager = 3372513787u;

constexpr u32 IID_IDirectoryChangeNotifier = 1193638398u;
constexpr u32 IID_IDirectoryChangeListener = 3032597244u;

constexpr u32 IID_IFileChangeListener = 1014715647u;
constexpr u32 IID_IFileChangeManager = 2985214972u;

constexpr u32 IID_IFileManager = 3422635771u;

constexpr u32 IID_IFileSystem = 1343623678u;

// These three differ only in the last digit; they remain separate ids and must be compared whole.
constexpr u32 IID_IResourceManager = 2429030397u;
constexpr u32 IID_IResourceStats = 2429030398u;
constexpr u32 IID_IResource = 2429030399u;
constexpr u32 CID_NullResourceManager = 1742786302u;
constexpr u32 CID_ResourceManager = 547024127u;

constexpr u32 IID_IStream = 1662503166u;
constexpr u32 IID_INonlinearStream = 2125069821u;
constexpr u32 IID_IAsyncStream = 3036308476u;
constexpr u32 IID_IAsyncResult = 3936589563u;
constexpr u32 IID_IBufferedStream = 3078840572u;
constexpr u32 IID_IMemMapStream = 3656114939u;
constexpr u32 IID_IMemStream = 2671681532u;
constexpr u32 IID_IAsyncMultiStream = 2442294525u;
constexpr u32 IID_IAsyncMultiStreamer = 84875776u;

constexpr u32 IID_IStreamPersist = 1406039550u;

constexpr u32 IID_IInputDeviceManager = 1417085438u;
constexpr u32 IID_IInputDevice = 3491556091u;
// Changing this value affects every queryInterface call for axis settings; both sides must be
// rebuilt together.
constexpr u32 IID_IAdvancedInputDevice = 1549936894u;
constexpr u32 IID_IKeyboardDevice = 3984842234u;

constexpr u32 CID_MemStream = 2153880317u;

constexpr u32 CID_NullInputDeviceManager = 3096794876u;

constexpr u32 CID_ZipArchiveHandler = 4289832698u;

} // namespace kelv::sarn::io
