// shell32's ShellExecuteA: performs a verb on a file with the program the desktop associates with
// the file's type (xdg-open), never through a shell command line.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/windows/window_functions.h"

namespace win {

using HINSTANCE = std::intptr_t;

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;

// Results of ShellExecuteA: a value above 32 is success.
constexpr HINSTANCE SE_ERR_FNF = 2;
constexpr HINSTANCE SE_ERR_NOASSOC = 31;
constexpr HINSTANCE SE_ERR_SUCCESS = 42;

// Verb "open" (or null, which means open) on the Windows path `file`: the file's host path is
// handed to the desktop's opener as one argument. A compiled help file (.chm) that no program
// on the desktop opens (none is associated with it, or the one associated fails) is replaced by
// its HTML version beside it ("Name\index.html" or "Name.html" for "Name.chm"), so help opens
// wherever a browser does. Parameters, folder and show
// state are accepted as the classic call takes them; other verbs give SE_ERR_NOASSOC.
HINSTANCE ShellExecuteA(HWND hwnd, const char* verb, const char* file, const char* parameters,
                        const char* directory, int showCommand);

// The seams of the desktop, replaced by tests. The launcher starts `program` with `arguments`
// (each one argument, no shell), waiting a moment at most; it returns false when the program
// cannot start or ends at once with a failure (xdg-open finding no program for the file). The
// handler query tells whether a program is associated with the MIME type.
using ShellLauncher =
    std::function<bool(const std::string& program, const std::vector<std::string>& arguments)>;
using ShellHandlerQuery = std::function<bool(const std::string& mimeType)>;
void SetShellLauncher(ShellLauncher launcher);       // empty restores the desktop's
void SetShellHandlerQuery(ShellHandlerQuery query);  // empty restores the desktop's

}  // namespace win
