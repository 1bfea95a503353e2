#include "tests/platform/inet/loopback_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace inet_test {
namespace {

constexpr std::size_t kMaxHead = 16 * 1024;

int BindLoopback() {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error("socket");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    throw std::runtime_error("bind");
  }
  return fd;
}

int PortOf(int fd) {
  sockaddr_in address{};
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  return ntohs(address.sin_port);
}

// Waits for `fd` to be readable; false when the stop pipe fired first.
bool WaitReadable(int fd, int stop) {
  pollfd fds[2] = {{fd, POLLIN, 0}, {stop, POLLIN, 0}};
  for (;;) {
    if (poll(fds, 2, -1) < 0) continue;
    if (fds[1].revents != 0) return false;
    if (fds[0].revents != 0) return true;
  }
}

std::string PathOf(const std::string& head) {
  const std::size_t start = head.find(' ');
  if (start == std::string::npos) return "";
  const std::size_t end = head.find(' ', start + 1);
  return head.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
}

void SendAll(int fd, const std::string& bytes) {
  for (std::size_t sent = 0; sent < bytes.size();) {
    const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;  // the client went away (it stopped reading at its limit)
    sent += static_cast<std::size_t>(n);
  }
}

}  // namespace

std::string HttpResponse(int status, const std::string& body,
                         const std::vector<std::string>& headers) {
  std::string response = "HTTP/1.1 " + std::to_string(status) + " Canned\r\n";
  response += "Content-Type: text/plain\r\nConnection: close\r\n";
  response += "Content-Length: " + std::to_string(body.size()) + "\r\n";
  for (const std::string& header : headers) response += header + "\r\n";
  return response + "\r\n" + body;
}

LoopbackServer::LoopbackServer() {
  listener_ = BindLoopback();
  if (listen(listener_, 16) != 0 || pipe2(stopPipe_, O_CLOEXEC) != 0) {
    throw std::runtime_error("listen");
  }
  port_ = PortOf(listener_);
  thread_ = std::thread([this] { Serve(); });
}

LoopbackServer::~LoopbackServer() {
  const char stop = 's';
  (void)!write(stopPipe_[1], &stop, 1);
  thread_.join();
  close(listener_);
  close(stopPipe_[0]);
  close(stopPipe_[1]);
}

void LoopbackServer::Answer(const std::string& path, const std::string& response) {
  std::lock_guard lock(mutex_);
  answers_[path] = response;
}

void LoopbackServer::Hang(const std::string& path) {
  std::lock_guard lock(mutex_);
  hangs_[path] = true;
}

std::string LoopbackServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> LoopbackServer::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

int LoopbackServer::ClosedPort() {
  const int fd = BindLoopback();
  const int port = PortOf(fd);
  close(fd);
  return port;
}

// One connection at a time is enough for the client under test, which asks one thing at a time.
void LoopbackServer::Serve() {
  while (WaitReadable(listener_, stopPipe_[0])) {
    const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    Handle(client);
    close(client);
  }
}

void LoopbackServer::Handle(int client) {
  std::string head;
  char buffer[4096];
  while (head.find("\r\n\r\n") == std::string::npos && head.size() < kMaxHead) {
    if (!WaitReadable(client, stopPipe_[0])) return;
    const ssize_t n = recv(client, buffer, sizeof buffer, 0);
    if (n <= 0) return;
    head.append(buffer, static_cast<std::size_t>(n));
    // A TLS handshake (record type 22) gets a plain answer, as a server without TLS gives it.
    if (head[0] == '\x16') break;
  }
  const std::string path = PathOf(head);
  std::string response;
  bool hang = false;
  {
    std::lock_guard lock(mutex_);
    requests_.push_back(head.substr(0, head.find("\r\n\r\n")));
    hang = hangs_.contains(path);
    const auto it = answers_.find(path);
    response = it != answers_.end() ? it->second : HttpResponse(404, "Not Found\n");
  }
  if (hang) {
    // Until the client closes (recv reads 0) or the server stops.
    while (WaitReadable(client, stopPipe_[0]) && recv(client, buffer, sizeof buffer, 0) > 0) {
    }
    return;
  }
  SendAll(client, response);
}

}  // namespace inet_test
