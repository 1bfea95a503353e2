#include "platform/files/entry_times.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <ctime>

#include "platform/files/files_internal.h"

namespace win {

namespace {

constexpr double kUnixEpochDate = 25569;  // 1 January 1970 as an automation date

}  // namespace

double LocalAutomationDate(long long unixSeconds) {
  const time_t t = static_cast<time_t>(unixSeconds);
  struct tm local {};
  localtime_r(&t, &local);
  const long long localSeconds = unixSeconds + local.tm_gmtoff;
  return kUnixEpochDate + static_cast<double>(localSeconds) / 86400.0;
}

FileStatus GetEntryTimes(std::string_view path, EntryTimes& times) {
  detail::Resolved r;
  if (const FileError e = detail::Resolve(path, r); e != FileError::None) return detail::Fail(e);
  if (!r.exists) return detail::Fail(FileError::NotFound);
  struct statx st {};
  if (statx(AT_FDCWD, r.host.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &st) != 0) {
    return detail::StatusFromErrno(errno);
  }
  long long created =
      st.stx_mtime.tv_sec < st.stx_ctime.tv_sec ? st.stx_mtime.tv_sec : st.stx_ctime.tv_sec;
  times.birthTimeKnown = (st.stx_mask & STATX_BTIME) != 0;
  if (times.birthTimeKnown) created = st.stx_btime.tv_sec;
  times.created = LocalAutomationDate(created);
  times.accessed = LocalAutomationDate(st.stx_atime.tv_sec);
  times.modified = LocalAutomationDate(st.stx_mtime.tv_sec);
  return {};
}

}  // namespace win
