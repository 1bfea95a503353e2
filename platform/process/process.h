// kernel32's process functions: starting a program by command line, and waiting for a process
// by its identifier. Handles are process descriptors (pidfd) of this layer's own table, so a
// stale or foreign handle is refused instead of followed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/files.h"

namespace win {

using DWORD = uint32_t;

constexpr DWORD SYNCHRONIZE = 0x00100000;
constexpr DWORD INFINITE = 0xFFFFFFFF;
constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_TIMEOUT = 0x102;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;

// The classic command-line rules: blanks and tabs separate arguments; double quotes group blanks
// into one argument; 2n backslashes before a quote give n backslashes and the quote groups, 2n+1
// give n backslashes and a literal quote; backslashes elsewhere are literal; inside quotes "" is
// a literal quote.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

// Starts the program that the command line names, with its arguments, directly (no shell): a
// Windows path ("c:\tools\viewer", through the drive table) or a name searched on the host's
// program path. The program keeps running when this process ends. False (and no process) when
// the line is empty or the program cannot be started; *processId receives its identifier.
bool StartCommandLine(std::string_view commandLine, DWORD* processId);

// A handle of the process with that identifier; only SYNCHRONIZE (waiting) is offered. Null when
// the process does not exist or another right is asked.
HANDLE OpenProcess(DWORD desiredAccess, bool inheritHandle, DWORD processId);
// Waits until the process ends or `milliseconds` pass (INFINITE: no limit). A process started by
// StartCommandLine is reaped when it ends.
DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);
bool CloseHandle(HANDLE handle);

}  // namespace win
