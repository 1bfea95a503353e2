// Two entries swap places: an atomic exchange where the file system has one; where it has not,
// three renames that never replace anything.
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/files/files_internal.h"

namespace win {
namespace {

using detail::Fail;
using detail::StatusFromErrno;

// Not atomic: `b` steps aside under a free name beside it, `a` takes its place and the entry set
// aside takes `a`'s. A failing step puts back what was moved, so each entry keeps one name.
int ExchangeByRenames(const std::string& a, const std::string& b) {
  std::string aside;
  int err = EEXIST;
  for (int n = 0; n < 100 && err == EEXIST; ++n) {
    aside = b + ".exchange-" + std::to_string(getpid()) + "-" + std::to_string(n);
    err = detail::RenameNoReplace(b, aside, false);
  }
  if (err != 0) return err;
  if ((err = detail::RenameNoReplace(a, b, false)) != 0) {
    (void)detail::RenameNoReplace(aside, b, false);
    return err;
  }
  if ((err = detail::RenameNoReplace(aside, a, false)) != 0) {
    (void)detail::RenameNoReplace(b, a, false);
    (void)detail::RenameNoReplace(aside, b, false);
  }
  return err;
}

}  // namespace

FileStatus ExchangeEntries(std::string_view a, std::string_view b) {
  if (FileStatus fault = detail::TakeFault(); !fault) return fault;
  detail::Resolved ra, rb;
  if (FileError e = detail::Resolve(a, ra); e != FileError::None) return Fail(e);
  if (FileError e = detail::Resolve(b, rb); e != FileError::None) return Fail(e);
  if (!ra.exists || !rb.exists) return Fail(FileError::NotFound, ENOENT);
  if (ra.isMountRoot || rb.isMountRoot) return Fail(FileError::AccessDenied, EBUSY);
  int err = 0;
  if (detail::RenameFallbackForced() ||
      renameat2(AT_FDCWD, ra.host.c_str(), AT_FDCWD, rb.host.c_str(), RENAME_EXCHANGE) != 0) {
    err = detail::RenameFallbackForced() ? EINVAL : errno;
    if (detail::RenameUnsupported(err)) err = ExchangeByRenames(ra.host, rb.host);
  }
  for (const std::string* host : {&ra.folder, &rb.folder, &ra.host, &rb.host})
    detail::ForgetFolder(*host);
  return err == 0 ? FileStatus{} : StatusFromErrno(err);
}

}  // namespace win
