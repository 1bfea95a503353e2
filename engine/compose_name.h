// Name composition: the master name with its zero-padded counter and the extension rule, the
// filtering-only and extension-only modes, and the new name of the source folder.
#pragma once

#include <string>
#include <string_view>

#include "engine/engine_fwd.h"

namespace engine {

// Base name and original extension: the extension is the last "." and what follows it. A name
// without a dot is all base name, with an empty extension.
struct NameParts {
  std::string base;
  std::string extension;
};
NameParts SplitName(std::string_view name);

// The leading number of a text, as the classic Val reads it ("12abc" -> 12, "" -> 0).
double LeadingNumber(std::string_view text);
// A counter value in plain decimal, without sign, blanks or exponent ("7", "1.5").
std::string CounterToText(double value);

// The custom extension as its box keeps it: without leading dots, at most 4 characters.
std::string CustomExtensionText(std::string_view text);
// True when the counter box keeps `text` as typed: a number of at least 0 in plain decimal, as
// CounterToText writes it ("7", "1.5"); any other text empties the box.
bool IsCounterText(std::string_view text);

// Start of a pass: an empty txtCounter becomes "0"; CounterBase = its value - 1 (at least -1);
// CounterText empty; CounterOffset 0.
void CounterSetup(Engine& e);
// Sets CounterPadding so that every counter of the pass has the width of the highest one.
void ComputeCounterPadding(Engine& e);
// Sets ExtensionPart for the entry at FilePos.
void ComputeExtension(Engine& e);
// The new name of the entry at FilePos (1-based); the caller has counted FilePos and
// CounterOffset up already.
std::string ComposeName(Engine& e);
// True when a new name can stand in a folder as it is stored: a valid name, not empty, not "."
// or "..", and no longer than a folder holds.
bool IsUsableName(std::string_view name);
// The folder's new name from the master name: one trailing blank, "_" or "-" is dropped.
std::string NewFolderName(std::string_view masterName);

}  // namespace engine
