#include "platform/inet/http_get.h"

#include <curl/curl.h>

namespace win {
namespace {

// A function-local static runs once, thread-safely, without the thread-local storage that
// std::call_once would add to the shared library.
void GlobalInit() {
  static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
  (void)initialised;
}

struct Sink {
  HttpAnswer* answer;
};

size_t Write(char* data, size_t size, size_t count, void* user) {
  HttpAnswer& answer = *static_cast<Sink*>(user)->answer;
  const size_t bytes = size * count;
  const size_t room = kMaxBodyBytes - answer.body.size();
  if (bytes <= room) {
    answer.body.append(data, bytes);
    return bytes;
  }
  // Returning less than given ends the transfer; Run reads the write error as a full answer.
  answer.body.append(data, room);
  answer.cut = true;
  return 0;
}

HttpFailure FailureOf(CURLcode code, bool redirected) {
  switch (code) {
    case CURLE_OK:
      return HttpFailure::None;
    case CURLE_UNSUPPORTED_PROTOCOL:
      return redirected ? HttpFailure::RedirectRefused : HttpFailure::BadAddress;
    case CURLE_URL_MALFORMAT:
      return HttpFailure::BadAddress;
    case CURLE_TOO_MANY_REDIRECTS:
      return HttpFailure::TooManyRedirects;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return HttpFailure::HostNotFound;
    case CURLE_COULDNT_CONNECT:
      return HttpFailure::Refused;
    case CURLE_OPERATION_TIMEDOUT:
      return HttpFailure::TimedOut;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
      return HttpFailure::CertificateRejected;
    case CURLE_SSL_CONNECT_ERROR:
      return HttpFailure::SecureChannel;
    default:
      return HttpFailure::Other;
  }
}

void Configure(CURL* easy, const std::string& url, const std::string& userAgent,
               const HttpLimits& limits, char* errors, Sink* sink) {
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(kMaxRedirects));
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_USERAGENT, userAgent.c_str());
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits.connectMs);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits.transferMs);
  // The transfer runs on a thread of its own: no signals for the resolver's time limit.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errors);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Write);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, sink);
}

}  // namespace

HttpGet::HttpGet() {
  GlobalInit();
  multi_ = curl_multi_init();
}

HttpGet::~HttpGet() {
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void HttpGet::Cancel() {
  cancelled_ = true;
  if (multi_ != nullptr) curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

HttpAnswer HttpGet::Run(const std::string& url, const std::string& userAgent,
                        const HttpLimits& limits) {
  HttpAnswer answer;
  CURLM* multi = static_cast<CURLM*>(multi_);
  CURL* easy = curl_easy_init();
  if (multi == nullptr || easy == nullptr) {
    curl_easy_cleanup(easy);
    answer.failure = HttpFailure::Other;
    answer.detail = "libcurl could not start a transfer";
    return answer;
  }
  char errors[CURL_ERROR_SIZE] = "";
  Sink sink{&answer};
  Configure(easy, url, userAgent, limits, errors, &sink);
  curl_multi_add_handle(multi, easy);
  CURLcode result = CURLE_OK;
  for (;;) {
    int running = 0;
    if (curl_multi_perform(multi, &running) != CURLM_OK) {
      result = CURLE_FAILED_INIT;
      break;
    }
    int queued = 0;
    if (CURLMsg* message = curl_multi_info_read(multi, &queued);
        message != nullptr && message->msg == CURLMSG_DONE) {
      result = message->data.result;
      break;
    }
    if (cancelled_) break;
    curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    if (cancelled_) break;
  }
  long redirects = 0;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &answer.status);
  curl_easy_getinfo(easy, CURLINFO_REDIRECT_COUNT, &redirects);
  curl_multi_remove_handle(multi, easy);
  curl_easy_cleanup(easy);
  if (cancelled_) {
    answer.failure = HttpFailure::Cancelled;
  } else if (result == CURLE_WRITE_ERROR && answer.cut) {
    answer.failure = HttpFailure::None;
  } else {
    answer.failure = FailureOf(result, redirects > 0);
    answer.detail = errors[0] != '\0' ? errors : curl_easy_strerror(result);
  }
  if (answer.failure != HttpFailure::None) answer.body.clear();
  return answer;
}

}  // namespace win
