#include "kestrel/kestrel_identity.h"
#include "kestrel/methods.h"

namespace kestrel {

namespace {

struct Binding {
  win::DISPID id;
  Method method;
};

constexpr Binding kBindings[] = {
    {DISPID_FExists, &FExists},
    {DISPID_DExists, &DExists},
    {DISPID_DirExists, &DirExists},
    {DISPID_ColConv, &ColConv},
    {DISPID_ShortFileLocation, &ShortFileLocation},
    {DISPID_ShortFile, &ShortFile},
    {DISPID_ShortPath, &ShortPath},
    {DISPID_RemoveINIKey, &RemoveINIKey},
    {DISPID_FileCreated, &FileCreated},
    {DISPID_FileAccessed, &FileAccessed},
    {DISPID_FileModified, &FileModified},
    {DISPID_ShortFolder, &ShortFolder},
    {DISPID_FolderCreated, &FolderCreated},
    {DISPID_GetSmallIcon, &GetSmallIcon},
    {DISPID_GetBigIcon, &GetBigIcon},
    {DISPID_TopMost, &TopMost},
    {DISPID_ShellAndWait, &ShellAndWait},
};

}  // namespace

Method MethodOf(win::DISPID id) {
  for (const Binding& b : kBindings) {
    if (b.id == id) return b.method;
  }
  return nullptr;
}

}  // namespace kestrel
