// Who the control library is: its identifiers (chosen once and fixed), names and version.
#pragma once

#include "platform/com/types.h"

namespace kestrel {

inline constexpr char kLibraryName[] = "KestrelOCX";
inline constexpr char kHelpString[] = "Kestrel OCX";
inline constexpr char kClassName[] = "Kestrel";
inline constexpr char kInterfaceName[] = "_Kestrel";
inline constexpr char kEventInterfaceName[] = "__Kestrel";
inline constexpr char kProgId[] = "KestrelOCX.Kestrel";
inline constexpr char kVersionedProgId[] = "KestrelOCX.Kestrel.1";
inline constexpr char kThreadingModel[] = "Apartment";

inline constexpr uint16_t kVersionMajor = 1;
inline constexpr uint16_t kVersionMinor = 1;
inline constexpr win::LCID kLocale = 0x409;

inline constexpr char kFileVersion[] = "1.00.0015";
inline constexpr char kFileDescription[] = "Kestrel OCX";

// {EC248DB6-DD14-4360-A323-77BF266571A8}
inline constexpr win::GUID LIBID_KestrelOCX{
    0xEC248DB6, 0xDD14, 0x4360, {0xA3, 0x23, 0x77, 0xBF, 0x26, 0x65, 0x71, 0xA8}};
// {64855E48-6448-41EC-A257-0E2F8B6F1849}
inline constexpr win::CLSID CLSID_Kestrel{
    0x64855E48, 0x6448, 0x41EC, {0xA2, 0x57, 0x0E, 0x2F, 0x8B, 0x6F, 0x18, 0x49}};
// {3B1632E1-CE0C-4734-8BEC-481EE971FDD1}
inline constexpr win::IID IID__Kestrel{
    0x3B1632E1, 0xCE0C, 0x4734, {0x8B, 0xEC, 0x48, 0x1E, 0xE9, 0x71, 0xFD, 0xD1}};
// {B451589B-EE38-42A2-AFA5-F3B311BE2F65}
inline constexpr win::IID DIID___Kestrel{
    0xB451589B, 0xEE38, 0x42A2, {0xAF, 0xA5, 0xF3, 0xB3, 0x11, 0xBE, 0x2F, 0x65}};

// Dispatch identifiers of _Kestrel, in interface order.
constexpr win::DISPID DISPID_FExists = 0x60030002;
constexpr win::DISPID DISPID_DExists = 0x60030003;
constexpr win::DISPID DISPID_DirExists = 0x60030004;
constexpr win::DISPID DISPID_ColConv = 0x60030005;
constexpr win::DISPID DISPID_ShortFileLocation = 0x60030006;
constexpr win::DISPID DISPID_ShortFile = 0x60030007;
constexpr win::DISPID DISPID_ShortPath = 0x60030008;
constexpr win::DISPID DISPID_RemoveINIKey = 0x6003000A;
constexpr win::DISPID DISPID_FileCreated = 0x6003000B;
constexpr win::DISPID DISPID_FileAccessed = 0x6003000C;
constexpr win::DISPID DISPID_FileModified = 0x6003000D;
constexpr win::DISPID DISPID_ShortFolder = 0x6003000E;
constexpr win::DISPID DISPID_FolderCreated = 0x6003000F;
constexpr win::DISPID DISPID_GetSmallIcon = 0x60030010;
constexpr win::DISPID DISPID_GetBigIcon = 0x60030011;
constexpr win::DISPID DISPID_TopMost = 0x60030012;
constexpr win::DISPID DISPID_ShellAndWait = 0x60030015;

}  // namespace kestrel
