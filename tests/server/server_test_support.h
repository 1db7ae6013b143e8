// Raw sockets and a scratch working folder for the server tests.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

#include <sys/socket.h>

namespace server_test {

// A connected loopback socket (IPv4 or IPv6), or -1.
int connectTo(int port, int family = AF_INET);

// Sends the request and reads until the server closes the connection (or
// the wait runs out).
std::string exchange(int port, std::string const& request, int family = AF_INET,
                     std::chrono::milliseconds wait = std::chrono::milliseconds(30000));

// A request for `path` with the given Host header ("" leaves it out).
std::string requestFor(std::string const& path, std::string const& host);

// A port that was free a moment ago, with the 20 after it not checked.
int freePort();

// A listening socket that holds `port` on 127.0.0.1, or -1 when it is taken.
int holdPort(int port);

void writeFile(std::filesystem::path const& path, std::string const& content);

// A fresh folder made the working directory for the test's lifetime.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    std::filesystem::path const& path() const { return path_; }

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

}  // namespace server_test
