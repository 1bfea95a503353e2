// The Internet transfer control InetCtlsObjects.Inet: a dispatch object whose OpenURL fetches
// an http or https address and returns the answer as text. Callers reach it late bound, by
// dispatch identifier, after creating it by programmatic identifier.
//
// OpenURL(url) returns the body of a successful answer (status 2xx), at most 64 KiB of it, as
// text (see answer_text.h); an answer with another status (an error page) returns the empty
// text. A request that fails raises an automation error (DISP_E_EXCEPTION) whose description
// says why: the address is not http or https, a redirect leaves http and https or goes past 5,
// the host is not found, the connection is refused, the server takes too long, its certificate
// is rejected, or the request was cancelled. Limits: 5 s to connect, RequestTimeout (10 s
// unless set) for the whole transfer. While the request runs, the user-interface thread keeps
// running the windows (Ui().WaitFor), so a handler may run nested inside OpenURL; a second
// OpenURL meanwhile raises kInetStillExecuting, and Cancel ends the running one.
#pragma once

#include "platform/com/types.h"

namespace win {

inline constexpr char kInetProgId[] = "InetCtlsObjects.Inet";
inline constexpr CLSID CLSID_Inet{
    0x3A91C6E2, 0x47D8, 0x4B15, {0x9C, 0x60, 0x1E, 0x8F, 0x52, 0xA7, 0x3D, 0x0B}};

constexpr DISPID DISPID_INET_OPENURL = 22;                 // method (url): text
constexpr DISPID DISPID_INET_CANCEL = 0x60030001;          // method: ends a running OpenURL
constexpr DISPID DISPID_INET_REQUESTTIMEOUT = 0x60030002;  // get/put, whole seconds, 1 to 600
constexpr DISPID DISPID_INET_STILLEXECUTING = 0x60030003;  // get, truth value

// The numbers of the control's errors (the wCode of the raised exception).
enum InetError : int {
  kInetBadAddress = 1001,
  kInetRedirectRefused = 1002,
  kInetTooManyRedirects = 1003,
  kInetHostNotFound = 1004,
  kInetRefused = 1005,
  kInetTimedOut = 1006,
  kInetCertificateRejected = 1007,
  kInetSecureChannel = 1008,
  kInetCancelled = 1009,
  kInetStillExecuting = 1010,
  kInetFailed = 1011,
};

// Adds the control to the built-in class table (once is enough; repeating does no harm).
void RegisterInetControl();

}  // namespace win
