// A web server on the loopback address that answers one request.
#pragma once

#include <fmt/core.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <future>

namespace sixkeys {

// The constructor binds a socket and starts a thread that serves one client; its future carries
// the bytes received back to Request.
class OneAnswer {
 public:
  // Header lines may follow the status.
  OneAnswer(std::string_view status, const std::string& body) {
    setenv("no_proxy", "127.0.0.1", 1);
    // The port stays 0, so the system picks a free one, which getsockname reads back for the url.
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    EXPECT_EQ(bind(socket_, reinterpret_cast<sockaddr*>(&address), size), 0);
    listen(socket_, 1);
    getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size);
    url = fmt::format("http://127.0.0.1:{}", ntohs(address.sin_port));
    request_ = std::async(std::launch::async, &OneAnswer::Serve, this,
                          fmt::format("HTTP/1.0 {}\r\n\r\n{}", status, body));
  }
  ~OneAnswer() {
    Request();
    close(socket_);
  }

  // Stops listening, and gives what was asked; empty if nobody came.
  std::string Request() const {
    // Wakes a Serve still blocked in accept, which then returns -1, so recv fails and the request
    // stays empty.
    shutdown(socket_, SHUT_RDWR);
    return request_.get();
  }

  std::string url;

 private:
  std::string Serve(const std::string& answer) const {
    const int peer = accept(socket_, nullptr, nullptr);
    std::string request;
    char bytes[4096];
    for (ssize_t count; (count = recv(peer, bytes, sizeof bytes, 0)) > 0; request.append(bytes, count)) {
      // The answer goes out once, after the first bytes; later ones are only collected until the
      // client closes.
      if (!request.empty()) continue;
      send(peer, answer.data(), answer.size(), MSG_NOSIGNAL);
      shutdown(peer, SHUT_WR);
    }
    close(peer);
    return request;
  }

  int socket_ = socket(AF_INET, SOCK_STREAM, 0);
  // Shared, so that the destructor can get it again after a test has called Request.
  std::shared_future<std::string> request_;
};

}  // namespace sixkeys
