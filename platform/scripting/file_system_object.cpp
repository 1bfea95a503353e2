#include "platform/scripting/file_system_object.h"

#include <algorithm>

#include "platform/com/class_table.h"
#include "platform/com/dispatch_call.h"
#include "platform/scripting/fso_items.h"

namespace win {

namespace {

using scripting::RaiseError;

HRESULT Truth(DispatchCall& call, bool value) {
  if (call.result != nullptr) *call.result = MakeVariantBool(value);
  return S_OK;
}

bool DriveInTable(char letter) {
  const std::vector<std::string> drives = DriveList();
  return std::find(drives.begin(), drives.end(), std::string(1, letter) + ":") != drives.end();
}

// True when a component after the drive could never name an entry ("c:\a|b").
bool HasBadName(const std::string& path) {
  std::size_t start = scripting::DriveLetterOf(path) != 0 ? 2 : 0;
  while (start < path.size()) {
    const std::size_t end = path.find_first_of("\\/", start);
    const std::string part = path.substr(start, end == std::string::npos ? end : end - start);
    if (!part.empty() && !IsValidName(part)) return true;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return false;
}

// The path of an existing entry as the objects show it, or the error a missing one raises.
HRESULT FindEntry(DispatchCall& call, const std::string& path, bool wantFile, std::string& shown) {
  const int missing = wantFile ? kErrFileNotFound : kErrPathNotFound;
  const char letter = scripting::DriveLetterOf(path);
  if (letter != 0 && (!DriveInTable(letter) || !DriveReady(std::string(1, letter) + ":"))) {
    return RaiseError(call, kErrDeviceUnavailable);
  }
  std::string host;
  FileError error = FileError::None;
  if (!ResolvePath(path, host, &error)) {
    return scripting::RaiseFileError(call, FileStatus{error, 0}, missing);
  }
  if (wantFile ? !FileExists(path) : !FolderExists(path)) {
    return RaiseError(call, HasBadName(path) ? kErrBadFileName : missing);
  }
  const std::string real = ToWinPath(host);
  shown = scripting::DisplayPath(real.empty() ? path : real);
  return S_OK;
}

// A path argument: text, or an object whose default value is its path (a folder object).
bool PathArgument(const VARIANT& arg, std::string& text) {
  const VARIANT* v = &arg;
  if (v->vt == (VT_VARIANT | VT_BYREF) && v->pvarVal != nullptr) v = v->pvarVal;
  IDispatch* object = v->vt == VT_DISPATCH                                ? v->pdispVal
                      : v->vt == (VT_DISPATCH | VT_BYREF) && v->ppdispVal ? *v->ppdispVal
                                                                          : nullptr;
  if (object == nullptr) return VariantToText(*v, text);
  VARIANT value;
  const bool ok =
      SUCCEEDED(DispatchGet(object, DISPID_VALUE, &value)) && VariantToText(value, text);
  VariantClear(&value);
  return ok;
}

using Member = HRESULT (*)(DispatchCall& call, const std::string& argument);

struct MemberEntry {
  const char* name;
  Member member;
};

constexpr MemberEntry kMembers[] = {
    {"FileExists",
     [](DispatchCall& call, const std::string& path) { return Truth(call, FileExists(path)); }},
    {"FolderExists",
     [](DispatchCall& call, const std::string& path) { return Truth(call, FolderExists(path)); }},
    {"DriveExists",
     [](DispatchCall& call, const std::string& drive) {
       const char letter = scripting::DriveLetterOf(drive);
       return Truth(call, letter != 0 && DriveInTable(letter));
     }},
    {"GetDrive",
     [](DispatchCall& call, const std::string& drive) {
       const char letter = scripting::DriveLetterOf(drive);
       if (letter == 0 || !DriveInTable(letter)) return RaiseError(call, kErrDeviceUnavailable);
       return call.ReturnObject(scripting::NewDriveObject(letter));
     }},
    {"GetFile",
     [](DispatchCall& call, const std::string& path) {
       std::string shown;
       if (const HRESULT hr = FindEntry(call, path, true, shown); FAILED(hr)) return hr;
       return call.ReturnObject(scripting::NewFileObject(shown));
     }},
    {"GetFolder",
     [](DispatchCall& call, const std::string& path) {
       std::string shown;
       if (const HRESULT hr = FindEntry(call, path, false, shown); FAILED(hr)) return hr;
       return call.ReturnObject(scripting::NewFolderObject(shown));
     }},
};

// The members of every file-system object, made once.
std::vector<DispatchMember> MakeMembers() {
  std::vector<DispatchMember> members;
  members.reserve(std::size(kMembers));
  DISPID id = 1;
  for (const MemberEntry& m : kMembers) {
    const Member member = m.member;
    members.push_back({m.name,
                       id++,
                       1,
                       [member](DispatchCall& call) {
                         std::string argument;
                         if (!PathArgument(*call.args[0], argument)) return call.Mismatch(0);
                         // A host's path means what it means on Windows, steps included.
                         return member(call, ResolveDotComponents(argument));
                       },
                       {},
                       {}});
  }
  return members;
}

class FileSystemObject : public DispatchObject {
 public:
  // Made anew for every call of a method of the control, so it shares one member table.
  FileSystemObject() {
    static const std::vector<DispatchMember> members = MakeMembers();
    ShareMembers(members);
  }
};

HRESULT CreateFileSystemObject(REFIID riid, void** object) {
  auto* created = new FileSystemObject();
  const HRESULT hr = created->QueryInterface(riid, object);
  created->Release();
  return hr;
}

}  // namespace

void RegisterFileSystemObject() {
  RegisterBuiltInClass(kFileSystemObjectProgId, CLSID_FileSystemObject, &CreateFileSystemObject);
}

}  // namespace win
