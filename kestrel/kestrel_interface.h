// The dual interface _Kestrel as a C++ host sees it: the dispatch interface followed by every
// method as a direct entry, in interface order, with the parameter types and passing of the type
// library. A direct entry leads to the same implementation as Invoke does; a method that fails
// returns the error as a result code (0x800A0000 + the error number for numbered errors) and
// leaves its number and description for win::GetErrorInfo. Results come in the last argument,
// empty on entry.
#pragma once

#include "platform/com/unknown.h"

namespace kestrel {

struct _Kestrel : win::IDispatch {
  virtual win::HRESULT FExists(win::BSTR* OrigFile, win::VARIANT* result) = 0;
  virtual win::HRESULT DExists(win::BSTR* OrigFile, win::VARIANT* result) = 0;
  virtual win::HRESULT DirExists(win::BSTR* OrigFile, win::VARIANT* result) = 0;
  virtual win::HRESULT ColConv(win::BSTR* Colour, win::VARIANT* result) = 0;
  virtual win::HRESULT ShortFileLocation(win::BSTR* OrigFile, win::VARIANT* result) = 0;
  virtual win::HRESULT ShortFile(win::BSTR* OrigFile, win::VARIANT* result) = 0;
  virtual win::HRESULT ShortPath(win::BSTR* OrigPath, win::VARIANT* result) = 0;
  virtual win::HRESULT RemoveINIKey(win::BSTR* SectionName, win::BSTR* Keyname, win::BSTR* INIFile,
                                    win::VARIANT* result) = 0;
  virtual win::HRESULT FileCreated(win::BSTR* File, win::VARIANT* result) = 0;
  virtual win::HRESULT FileAccessed(win::BSTR* File, win::VARIANT* result) = 0;
  virtual win::HRESULT FileModified(win::BSTR* File, win::VARIANT* result) = 0;
  virtual win::HRESULT ShortFolder(win::BSTR* OrigFolder, win::VARIANT* result) = 0;
  virtual win::HRESULT FolderCreated(win::BSTR* Folder, win::VARIANT* result) = 0;
  virtual win::HRESULT GetSmallIcon(win::BSTR* FileName, win::IDispatch** result) = 0;
  virtual win::HRESULT GetBigIcon(win::BSTR* FileName, win::IDispatch** result) = 0;
  virtual win::HRESULT TopMost(win::IDispatch** frm, win::VARIANT_BOOL* TopTF,
                               win::VARIANT* result) = 0;
  virtual win::HRESULT ShellAndWait(win::IDispatch** frm, win::BSTR program_name) = 0;

 protected:
  ~_Kestrel() = default;
};

}  // namespace kestrel
