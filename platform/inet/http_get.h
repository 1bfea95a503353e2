// One HTTP or HTTPS GET over libcurl, with the limits of the Internet transfer control: at most
// 5 redirects, only http and https (after a redirect too), certificates checked against the
// system's store, the usual proxy variables (http_proxy, https_proxy, no_proxy), a connect
// limit and a whole-transfer limit, and at most kMaxBodyBytes of the answer kept.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>

namespace win {

inline constexpr std::size_t kMaxBodyBytes = 64 * 1024;
inline constexpr int kMaxRedirects = 5;
inline constexpr long kConnectLimitMs = 5000;
inline constexpr long kTransferLimitMs = 10000;

enum class HttpFailure {
  None,
  BadAddress,       // not a URL, or not http/https
  RedirectRefused,  // a redirect to another scheme
  TooManyRedirects,
  HostNotFound,
  Refused,
  TimedOut,
  CertificateRejected,
  SecureChannel,  // the TLS handshake failed otherwise
  Cancelled,
  Other,
};

struct HttpAnswer {
  HttpFailure failure = HttpFailure::None;
  std::string detail;  // libcurl's own words for a failure
  long status = 0;     // the last answer's HTTP status
  std::string body;    // at most kMaxBodyBytes
  bool cut = false;    // the answer went on past kMaxBodyBytes
};

struct HttpLimits {
  long connectMs = kConnectLimitMs;
  long transferMs = kTransferLimitMs;
};

// A transfer that another thread may cancel while Run blocks.
class HttpGet {
 public:
  HttpGet();
  ~HttpGet();
  HttpGet(const HttpGet&) = delete;
  HttpGet& operator=(const HttpGet&) = delete;

  // Fetches `url`, blocking until the answer is in, a limit is reached or Cancel is called.
  HttpAnswer Run(const std::string& url, const std::string& userAgent, const HttpLimits& limits);
  // Ends a running Run soon with HttpFailure::Cancelled; safe from any thread, before Run too.
  void Cancel();

 private:
  std::atomic<bool> cancelled_{false};
  void* multi_ = nullptr;  // the libcurl multi handle, woken by Cancel
};

}  // namespace win
