// A small HTTP server on 127.0.0.1 (a port the system chooses), run by a thread of the test, so
// that requests go through the real network stack without leaving the machine. Each path has
// one canned answer; a path may also hold the connection open without answering.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace inet_test {

// An HTTP/1.1 answer with the given status, body and extra header lines ("Location: /b").
std::string HttpResponse(int status, const std::string& body,
                         const std::vector<std::string>& headers = {});

class LoopbackServer {
 public:
  LoopbackServer();
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // The raw bytes sent for a request of `path`; unknown paths get a 404 page.
  void Answer(const std::string& path, const std::string& response);
  // Requests of `path` are read and never answered; the connection stays open until the
  // client gives up or the server stops.
  void Hang(const std::string& path);

  int Port() const { return port_; }
  std::string Url(const std::string& path) const;
  // The requests received so far, each its head (request line and headers).
  std::vector<std::string> Requests() const;

  // A port on 127.0.0.1 where nothing listens (it was bound and closed again).
  static int ClosedPort();

 private:
  void Serve();
  void Handle(int client);

  int listener_ = -1;
  int stopPipe_[2] = {-1, -1};
  int port_ = 0;
  mutable std::mutex mutex_;
  std::map<std::string, std::string> answers_;
  std::map<std::string, bool> hangs_;
  std::vector<std::string> requests_;
  std::thread thread_;
};

}  // namespace inet_test
