// The methods of Kestrel, one handler per function of _Kestrel. Each sees its arguments in call
// order (strings by reference, as the type library says) and an empty result.
#pragma once

#include "platform/com/dispatch_object.h"

namespace kestrel {

using Method = win::HRESULT (*)(win::DispatchCall& call);

// Files and folders, through the scripting file-system object.
win::HRESULT FExists(win::DispatchCall& call);
win::HRESULT DExists(win::DispatchCall& call);
win::HRESULT DirExists(win::DispatchCall& call);
win::HRESULT ShortFileLocation(win::DispatchCall& call);
win::HRESULT ShortFile(win::DispatchCall& call);
win::HRESULT ShortPath(win::DispatchCall& call);
win::HRESULT FileCreated(win::DispatchCall& call);
win::HRESULT FileAccessed(win::DispatchCall& call);
win::HRESULT FileModified(win::DispatchCall& call);
win::HRESULT ShortFolder(win::DispatchCall& call);
win::HRESULT FolderCreated(win::DispatchCall& call);
// Profile files.
win::HRESULT RemoveINIKey(win::DispatchCall& call);
// Colours, windows, icons and processes.
win::HRESULT ColConv(win::DispatchCall& call);
win::HRESULT TopMost(win::DispatchCall& call);
win::HRESULT GetSmallIcon(win::DispatchCall& call);
win::HRESULT GetBigIcon(win::DispatchCall& call);
win::HRESULT ShellAndWait(win::DispatchCall& call);

// The handler of a dispatch identifier of _Kestrel; nullptr for any other identifier.
Method MethodOf(win::DISPID id);

}  // namespace kestrel
