// Profile (INI) files: the classic private-profile functions on Windows paths.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace win {

// Copies the value of `key` in `section` of `fileName` into `buffer` (at most size - 1 bytes,
// NUL-ended) and returns its length. Surrounding blanks are dropped; section and key match
// without regard to case; the default is used when the file, section or key is missing.
// Windows-1252 bytes that are not valid UTF-8 are read as their characters, in UTF-8.
uint32_t GetPrivateProfileStringA(const char* section, const char* key, const char* defaultValue,
                                  char* buffer, uint32_t size, const char* fileName);
// Writes `key`=`value` in `section`, creating the file, the section and the key; replaces a
// value in place, keeping the rest of the file byte for byte. A null `value` removes the key; a
// null `key` removes the section. New lines take the file's own line break (LF in a new file); a
// write that changes nothing leaves the file untouched. The file is written to a temporary file
// beside it, synced and renamed into place. Returns false when the file cannot be written, the
// old file then unchanged. A bare file name, in reads and writes, lies in c:\windows\.
bool WritePrivateProfileStringA(const char* section, const char* key, const char* value,
                                const char* fileName);

// The same read as a text (what most callers want).
std::string ReadProfileString(const std::string& fileName, const std::string& section,
                              const std::string& key, const std::string& defaultValue,
                              uint32_t bufferSize = 1024);

// The whole text of `fileName` (empty when it is missing or unreadable), for a caller that reads
// many keys of one file: ProfileValueFromText on it gives what ReadProfileString gives.
std::string ReadProfileText(const std::string& fileName);

// The parser core, on bytes in memory (also the fuzz target's entry). Lines starting with ";"
// are comments. A text past the parser's limits (16 MiB, 16,384 sections, 2^20 lines) reads as
// empty; a line longer than 64 KiB is neither a section nor a key.
std::string ProfileValueFromText(const std::string& text, const std::string& section,
                                 const std::string& key, const std::string& defaultValue,
                                 uint32_t bufferSize, bool* found = nullptr);

// The names of every section, or of every key of `section`, in file order (as a null section or
// key asks of GetPrivateProfileStringA).
std::vector<std::string> ProfileSectionNames(const std::string& text);
std::vector<std::string> ProfileKeyNames(const std::string& text, const std::string& section);

// The write core, on bytes in memory: applies one WritePrivateProfileStringA to `text`. False
// (text unchanged) for a null or empty section, an empty key, a name or value that would break
// the file's lines, or a text past the parser's limits.
bool EditProfileText(std::string& text, const char* section, const char* key, const char* value);

// Fault injection for tests: the next profile write fails with `sysErrno` while writing its data.
void InjectProfileWriteFault(int sysErrno);

}  // namespace win
