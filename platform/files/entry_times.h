// The three times of a file or folder, as the classic file system reports them: created, last
// accessed, last modified, as automation dates in local time (whole seconds).
#pragma once

#include <string_view>

#include "platform/files/files.h"

namespace win {

struct EntryTimes {
  double created = 0;  // automation dates: days since 30 December 1899, local time
  double accessed = 0;
  double modified = 0;
  // False where the file system keeps no birth time: `created` is then the earlier of the last
  // modification and the last status change, the oldest time the host still knows of the entry.
  bool birthTimeKnown = false;
};

// The times of the entry a Windows path names (a link is followed, as the classic functions do).
FileStatus GetEntryTimes(std::string_view path, EntryTimes& times);
// Seconds since 1970 (UTC) as an automation date in the local time zone.
double LocalAutomationDate(long long unixSeconds);

}  // namespace win
