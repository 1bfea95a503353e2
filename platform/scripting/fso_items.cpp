#include "platform/scripting/fso_items.h"
#include "platform/files/entry_times.h"
#include "platform/files/short_names.h"
#include "platform/scripting/file_system_object.h"

namespace win::scripting {

namespace {

using Getter = HRESULT (*)(DispatchCall& call, const std::string& path, bool isFile);

HRESULT Text(DispatchCall& call, const std::string& text) {
  if (call.result != nullptr) *call.result = MakeVariantText(text);
  return S_OK;
}

// Each property asks the disk again: the entry may have gone since the object was made.
HRESULT CheckStill(DispatchCall& call, const std::string& path, bool isFile) {
  if (isFile ? FileExists(path) : FolderExists(path)) return S_OK;
  return RaiseError(call, isFile ? kErrFileNotFound : kErrPathNotFound);
}

HRESULT Times(DispatchCall& call, const std::string& path, bool isFile, double EntryTimes::*which) {
  EntryTimes times;
  if (const FileStatus s = GetEntryTimes(path, times); !s) {
    return RaiseFileError(call, s, isFile ? kErrFileNotFound : kErrPathNotFound);
  }
  if (call.result != nullptr) *call.result = MakeVariantDate(times.*which);
  return S_OK;
}

struct Property {
  const char* name;
  Getter get;
};

constexpr Property kEntryProperties[] = {
    {"Path", [](DispatchCall& call, const std::string& path, bool) { return Text(call, path); }},
    {"Name",
     [](DispatchCall& call, const std::string& path, bool) {
       const std::size_t slash = path.find_last_of('\\');
       return Text(call, slash + 1 == path.size() ? "" : path.substr(slash + 1));
     }},
    {"ShortName",
     [](DispatchCall& call, const std::string& path, bool isFile) {
       std::string name;
       if (const FileStatus s = GetShortName(path, name); !s) {
         // A drive root has no name of its own.
         if (!isFile && s.error == FileError::NotFound && FolderExists(path)) return Text(call, "");
         return RaiseFileError(call, s, isFile ? kErrFileNotFound : kErrPathNotFound);
       }
       return Text(call, name);
     }},
    {"ShortPath",
     [](DispatchCall& call, const std::string& path, bool isFile) {
       std::string shortPath;
       if (const FileStatus s = GetShortPathName(path, shortPath); !s) {
         return RaiseFileError(call, s, isFile ? kErrFileNotFound : kErrPathNotFound);
       }
       return Text(call, shortPath);
     }},
    {"ParentFolder",
     [](DispatchCall& call, const std::string& path, bool isFile) {
       if (const HRESULT hr = CheckStill(call, path, isFile); FAILED(hr)) return hr;
       const std::string parent = ParentPath(path);
       // The root has no parent folder: Nothing.
       if (parent.empty()) {
         if (call.result != nullptr) call.result->vt = VT_DISPATCH;
         return S_OK;
       }
       return call.ReturnObject(NewFolderObject(parent));
     }},
    {"DateCreated", [](DispatchCall& call, const std::string& path,
                       bool isFile) { return Times(call, path, isFile, &EntryTimes::created); }},
    {"DateLastAccessed",
     [](DispatchCall& call, const std::string& path, bool isFile) {
       return Times(call, path, isFile, &EntryTimes::accessed);
     }},
    {"DateLastModified",
     [](DispatchCall& call, const std::string& path, bool isFile) {
       return Times(call, path, isFile, &EntryTimes::modified);
     }},
};

class EntryObject : public DispatchObject {
 public:
  EntryObject(std::string path, bool isFile) : path_(std::move(path)), isFile_(isFile) {
    // Path is the default value, so that the object passes where a path is expected.
    DISPID id = DISPID_VALUE;
    for (const Property& p : kEntryProperties) {
      const Getter get = p.get;
      members_.push_back({p.name,
                          id++,
                          0,
                          {},
                          [this, get](DispatchCall& call) { return get(call, path_, isFile_); },
                          {}});
    }
    if (isFile_) {
      members_.push_back({"Size",
                          id++,
                          0,
                          {},
                          [this](DispatchCall& call) {
                            const long long size = FileLength(path_);
                            if (size < 0) return RaiseError(call, kErrFileNotFound);
                            if (call.result != nullptr)
                              *call.result = MakeVariantR8(static_cast<double>(size));
                            return S_OK;
                          },
                          {}});
    } else {
      members_.push_back({"IsRootFolder",
                          id++,
                          0,
                          {},
                          [this](DispatchCall& call) {
                            if (call.result != nullptr) {
                              *call.result = MakeVariantBool(ParentPath(path_).empty());
                            }
                            return S_OK;
                          },
                          {}});
    }
  }

 private:
  std::string path_;
  bool isFile_;
};

class DriveObject : public DispatchObject {
 public:
  explicit DriveObject(char letter) : drive_(std::string(1, letter) + ":") {
    members_.push_back({"DriveLetter",
                        1,
                        0,
                        {},
                        [this](DispatchCall& call) {
                          return Text(call, std::string(1, static_cast<char>(drive_[0] - 32)));
                        },
                        {}});
    members_.push_back({"Path",
                        2,
                        0,
                        {},
                        [this](DispatchCall& call) {
                          return Text(call,
                                      std::string(1, static_cast<char>(drive_[0] - 32)) + ":");
                        },
                        {}});
    members_.push_back({"IsReady",
                        3,
                        0,
                        {},
                        [this](DispatchCall& call) {
                          if (call.result != nullptr)
                            *call.result = MakeVariantBool(DriveReady(drive_));
                          return S_OK;
                        },
                        {}});
  }

 private:
  std::string drive_;
};

}  // namespace

IDispatch* NewFileObject(const std::string& path) {
  return new EntryObject(path, true);
}

IDispatch* NewFolderObject(const std::string& path) {
  return new EntryObject(path, false);
}

IDispatch* NewDriveObject(char letter) {
  return new DriveObject(letter);
}

}  // namespace win::scripting
