// The record of a backup: every entry of a tree with its size, so that a backup can be shown to
// be complete before anything is renamed, and again before an undo relies on it.
#pragma once

#include <string>
#include <vector>

#include "engine/rename_state.h"

namespace engine {

// Lists every entry below `folder` (ending in "\"), hidden and system ones included, sorted by
// relative path. False when some folder of the tree cannot be read.
bool ListTree(const std::string& folder, std::vector<BackupEntry>& entries);

// True when the tree below `folder` holds every entry of `expected` (sorted), folders as
// folders and files with the same size.
bool TreeHolds(const std::string& folder, const std::vector<BackupEntry>& expected);

// True when `relativePath` is in the sorted `entries` with the given kind.
bool Contains(const std::vector<BackupEntry>& entries, const std::string& relativePath,
              bool folder);
// The entry of `relativePath` in the sorted `entries`; null when there is none.
const BackupEntry* Find(const std::vector<BackupEntry>& entries, const std::string& relativePath);

}  // namespace engine
