#include "platform/inet/inet_control.h"

#include <memory>
#include <thread>

#include "platform/com/class_table.h"
#include "platform/com/com_ptr.h"
#include "platform/com/dispatch_object.h"
#include "platform/controls/completion.h"
#include "platform/controls/ui_services.h"
#include "platform/inet/answer_text.h"
#include "platform/inet/http_get.h"

namespace win {
namespace {

constexpr char kUserAgent[] = "Corvane/" CORVANE_VERSION " (update check)";
constexpr int kDefaultTimeoutSeconds = kTransferLimitMs / 1000;
constexpr int kMaxTimeoutSeconds = 600;

struct RaisedError {
  int code;
  const char* description;
};

RaisedError ErrorOf(HttpFailure failure) {
  switch (failure) {
    case HttpFailure::BadAddress:
      return {kInetBadAddress, "The address is not an http or https URL."};
    case HttpFailure::RedirectRefused:
      return {kInetRedirectRefused,
              "The server redirected the request to an address that is not http or https."};
    case HttpFailure::TooManyRedirects:
      return {kInetTooManyRedirects, "The server redirected the request more than 5 times."};
    case HttpFailure::HostNotFound:
      return {kInetHostNotFound, "The server's host name was not found."};
    case HttpFailure::Refused:
      return {kInetRefused, "The server refused the connection."};
    case HttpFailure::TimedOut:
      return {kInetTimedOut, "The server did not answer in time."};
    case HttpFailure::CertificateRejected:
      return {kInetCertificateRejected, "The server's certificate was rejected."};
    case HttpFailure::SecureChannel:
      return {kInetSecureChannel, "The secure connection to the server could not be made."};
    case HttpFailure::Cancelled:
      return {kInetCancelled, "The request was cancelled."};
    default:
      return {kInetFailed, "The request failed: "};
  }
}

// What the thread of one request shares with the control: the transfer, its answer, and the
// completion that the waiting user-interface thread watches.
struct Request {
  HttpGet get;
  HttpAnswer answer;
  vb::Completion done;
};

class InetControl : public DispatchObject {
 public:
  InetControl() {
    members_.push_back({"OpenURL",
                        DISPID_INET_OPENURL,
                        1,
                        [this](DispatchCall& call) { return OpenUrl(call); },
                        {},
                        {}});
    members_.push_back({"Cancel",
                        DISPID_INET_CANCEL,
                        0,
                        [this](DispatchCall&) {
                          if (running_) running_->get.Cancel();
                          return S_OK;
                        },
                        {},
                        {}});
    members_.push_back({"RequestTimeout",
                        DISPID_INET_REQUESTTIMEOUT,
                        0,
                        {},
                        [this](DispatchCall& call) {
                          if (call.result != nullptr) *call.result = MakeVariantI4(timeoutSeconds_);
                          return S_OK;
                        },
                        [this](DispatchCall& call, const VARIANT& value) {
                          int32_t seconds = 0;
                          if (!VariantToI4(value, seconds)) return call.Mismatch(0);
                          if (seconds < 1 || seconds > kMaxTimeoutSeconds) {
                            return call.Raise(380, "RequestTimeout", "Invalid property value.");
                          }
                          timeoutSeconds_ = seconds;
                          return S_OK;
                        }});
    members_.push_back({"StillExecuting",
                        DISPID_INET_STILLEXECUTING,
                        0,
                        {},
                        [this](DispatchCall& call) {
                          if (call.result != nullptr) {
                            *call.result = MakeVariantBool(running_ != nullptr);
                          }
                          return S_OK;
                        },
                        {}});
  }

 private:
  HRESULT OpenUrl(DispatchCall& call) {
    std::string url;
    if (!VariantToText(*call.args[0], url)) return call.Mismatch(0);
    if (running_) {
      return call.Raise(kInetStillExecuting, "OpenURL",
                        "The control is still executing the last request.");
    }
    // A handler running nested inside the wait may drop the caller's reference to the control.
    AddRef();
    const ComPtr<IDispatch> keepAlive(this);
    const HttpAnswer answer = Fetch(url);
    if (answer.failure != HttpFailure::None) {
      const RaisedError error = ErrorOf(answer.failure);
      std::string description = error.description;
      if (error.code == kInetFailed) description += answer.detail;
      return call.Raise(error.code, "OpenURL", description);
    }
    // An error page is no answer to the request; only its status says what went wrong.
    const bool success = answer.status >= 200 && answer.status <= 299;
    if (call.result == nullptr) return S_OK;
    *call.result = MakeVariantText(success ? AnswerText(answer.body, answer.cut) : std::string());
    return call.result->bstrVal == nullptr ? E_OUTOFMEMORY : S_OK;
  }

  HttpAnswer Fetch(const std::string& url) {
    auto request = std::make_shared<Request>();
    HttpLimits limits;
    limits.transferMs = timeoutSeconds_ * 1000L;
    limits.connectMs = std::min(limits.connectMs, limits.transferMs);
    running_ = request;
    std::thread worker([request, url, limits] {
      request->answer = request->get.Run(url, kUserAgent, limits);
      request->done.Finish();
    });
    vb::Ui().WaitFor(request->done);
    // The wait ends early only when the program quits: the request is then abandoned.
    if (!request->done.Finished()) request->get.Cancel();
    worker.join();
    running_.reset();
    return request->answer;
  }

  int timeoutSeconds_ = kDefaultTimeoutSeconds;
  std::shared_ptr<Request> running_;
};

HRESULT CreateInetControl(REFIID riid, void** object) {
  auto* control = new InetControl();
  const HRESULT hr = control->QueryInterface(riid, object);
  control->Release();
  return hr;
}

}  // namespace

void RegisterInetControl() {
  RegisterBuiltInClass(kInetProgId, CLSID_Inet, &CreateInetControl);
}

}  // namespace win
