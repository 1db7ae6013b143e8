// Raw sockets and a scratch working folder for the server tests.
#include "server_test_support.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include <netinet/in.h>
#include <poll.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace server_test {

// The caller owns the returned descriptor and must close it; a failed connection closes it here.
int connectTo(int port, int family) {
    int const fd = socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    int connected;
    // Any family other than AF_INET is treated as IPv6.
    if (family == AF_INET) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    } else {
        sockaddr_in6 address{};
        address.sin6_family = AF_INET6;
        address.sin6_port = htons(static_cast<uint16_t>(port));
        address.sin6_addr = in6addr_loopback;
        connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    }
    if (connected != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// The results can be told apart: "<no connection>" when nothing accepted, an empty string when the
// server closed without answering, and "<timed out>" behind whatever had arrived by the deadline.
std::string exchange(int port, std::string const& request, int family, std::chrono::milliseconds wait) {
    int const fd = connectTo(port, family);
    if (fd < 0) return "<no connection>";
    std::size_t sent = 0;
    while (sent < request.size()) {
        ssize_t const n = send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        // A failed send does not end the exchange: the server may have answered and closed before
        // taking the whole request, and that answer is still read below.
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
    }
    std::string answer;
    char buffer[65536];
    auto const deadline = std::chrono::steady_clock::now() + wait;
    while (true) {
        // Worked out anew for each turn, so the wait limits the whole answer and a slow trickle
        // cannot stretch it.
        auto const left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        struct pollfd readable{fd, POLLIN, 0};
        // The time left is checked first because poll takes a negative time-out as waiting for
        // ever.
        if (left <= 0 || poll(&readable, 1, static_cast<int>(left)) <= 0) {
            answer += "<timed out>";
            break;
        }
        ssize_t const n = recv(fd, buffer, sizeof buffer, 0);
        // An orderly close gives 0 and a reset a negative value; both end the answer and keep what
        // has come so far.
        if (n <= 0) break;
        answer.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    return answer;
}

// The path goes in unchanged, so a test writes its own percent escapes and can send broken ones.
std::string requestFor(std::string const& path, std::string const& host) {
    std::string request = "GET " + path + " HTTP/1.1\r\n";
    if (!host.empty()) request += "Host: " + host + "\r\n";
    return request + "User-Agent: test\r\n\r\n";
}

int freePort() {
    int const fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port in the zeroed address is 0, which lets the system choose a free one; getsockname
    // then tells which. Closing the socket gives the port up again, so it is not reserved for the
    // caller.
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) throw std::runtime_error("no free port");
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

int holdPort(int port) {
    int const fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // SO_REUSEADDR is not set, so a port with a listener on it makes bind fail. The port stays
    // taken until the caller closes the descriptor.
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 1) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

void writeFile(fs::path const& path, std::string const& content) {
    // A bare name such as "notes.txt" has an empty parent path, for which there is no folder to
    // create.
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    // The temporary stream is flushed and closed at the end of the statement, so the file is
    // complete on return. An existing file is replaced.
    std::ofstream(path, std::ios::binary) << content;
}

// The old working directory is noted before it is changed, for the destructor to return to.
ScratchFolder::ScratchFolder() : previous_(fs::current_path()) {
    std::string pattern = (fs::temp_directory_path() / "irvam-server-XXXXXX").string();
    // mkdtemp writes the chosen name over the six X's, so `pattern` then holds the real path.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no scratch folder");
    // Links in the temporary path are resolved, so paths built from path() agree with canonical
    // ones.
    path_ = fs::canonical(pattern);
    fs::current_path(path_);
}

ScratchFolder::~ScratchFolder() {
    // The working directory is moved back before the folder is deleted. The error_code form of
    // remove_all reports a failure without throwing, which a destructor must not do.
    fs::current_path(previous_);
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

}  // namespace server_test
