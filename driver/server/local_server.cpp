// The development server: loopback sockets, one worker per connection, each with time-outs.
#include "driver/server/local_server.h"

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <future>
#include <iostream>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "driver/server/http_answers.h"
#include "driver/server/site_state.h"
#include "driver/server/terminal.h"

namespace fs = std::filesystem;

namespace {

constexpr int kListenBacklog = 10;
// The request line and headers; a longer request is judged by this much.
constexpr std::size_t kRequestLimit = 4096;
constexpr std::size_t kFileChunk = 64 * 1024;
// Browsers open a few connections at once; more than this wait in the backlog.
constexpr int kMaxConnections = 16;
// How often the accept loop looks whether a test asked it to stop.
constexpr int kStopPollMilliseconds = 100;
constexpr const char* kRequestEnd = "\r\n\r\n";

constexpr const char* kSocketFailure = "🚨 சாக்கெட் உருவாக்க முடியவில்லை!\n";
constexpr const char* kOptionFailure = "🚨 சாக்கெட் ஆப்ஷன் பிழை!\n";
constexpr const char* kListenFailure = "🚨 சர்வர் கவனிப்பதில் பிழை!\n";

std::string bindFailure(int port, int error) {
    return "🚨 " + std::to_string(port) + " போர்ட்டில் சர்வரைத் தொடங்க முடியவில்லை! (காரணம்: " + std::strerror(error) + ")\n";
}

std::mutex g_settingsMutex;
ServerSettings g_settings;

std::mutex g_assetsMutex;
std::set<fs::path> g_collectedAssets;

std::ostream& logStream(ServerSettings const& settings) { return settings.log ? *settings.log : std::cout; }
std::ostream& errorStream(ServerSettings const& settings) { return settings.errors ? *settings.errors : std::cerr; }

void writeLogLine(ServerSettings const& settings, std::string const& line) {
    std::lock_guard<std::mutex> lock(g_coutMutex);
    logStream(settings) << line;
    logStream(settings).flush();
}

// MSG_NOSIGNAL: a browser that closed the connection ends this answer only,
// never the process.
bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t const written = send(fd, data, size, MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool writeAll(int fd, std::string const& text) { return writeAll(fd, text.data(), text.size()); }

class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    FileDescriptor(FileDescriptor const&) = delete;
    FileDescriptor& operator=(FileDescriptor const&) = delete;
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        if (this != &other) {
            if (fd_ >= 0) close(fd_);
            fd_ = other.release();
        }
        return *this;
    }
    ~FileDescriptor() {
        if (fd_ >= 0) close(fd_);
    }
    int get() const { return fd_; }
    int release() {
        int const fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

}  // namespace

// Shared by the accept loop, its workers and the handle that can stop them.
class ServerControl {
public:
    std::atomic<bool> stopRequested{false};
    std::mutex mutex;
    std::condition_variable changed;
    int activeConnections = 0;
    bool finished = false;

    void waitForFreeSlot() {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [this] { return activeConnections < kMaxConnections; });
        ++activeConnections;
    }
    void releaseSlot() {
        std::lock_guard<std::mutex> lock(mutex);
        --activeConnections;
        changed.notify_all();
    }
    void markFinished() {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [this] { return activeConnections == 0; });
        finished = true;
        changed.notify_all();
    }
    void waitFinished() {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [this] { return finished; });
    }
};

namespace {

struct Listeners {
    std::vector<FileDescriptor> sockets;
    int port = 0;
};

enum class BindResult { Bound, InUse, Failed };

BindResult bindLoopback(int family, int port, FileDescriptor& socketOut, std::string& failure) {
    FileDescriptor listener(socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (listener.get() < 0) {
        failure = kSocketFailure;
        return BindResult::Failed;
    }
    // Lets a restarted server take its port back from connections still in
    // TIME_WAIT; unlike SO_REUSEPORT it never lets two listeners share it.
    int const yes = 1;
    if (setsockopt(listener.get(), SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes) != 0) {
        failure = kOptionFailure;
        return BindResult::Failed;
    }
    int bound;
    if (family == AF_INET) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bound = bind(listener.get(), reinterpret_cast<sockaddr*>(&address), sizeof address);
    } else {
        setsockopt(listener.get(), IPPROTO_IPV6, IPV6_V6ONLY, &yes, sizeof yes);
        sockaddr_in6 address{};
        address.sin6_family = AF_INET6;
        address.sin6_port = htons(static_cast<uint16_t>(port));
        address.sin6_addr = in6addr_loopback;
        bound = bind(listener.get(), reinterpret_cast<sockaddr*>(&address), sizeof address);
    }
    if (bound != 0) {
        int const error = errno;
        if (error == EADDRINUSE) return BindResult::InUse;
        failure = bindFailure(port, error);
        return BindResult::Failed;
    }
    socketOut = std::move(listener);
    return BindResult::Bound;
}

// 127.0.0.1 on the first free port, and ::1 on the same port where the
// machine has IPv6; a port whose ::1 is taken counts as taken.
std::optional<Listeners> openListeners(int firstPort, std::string& failure) {
    int const lastPort = firstPort + kDevServerFurtherPorts;
    for (int port = firstPort; port <= lastPort; ++port) {
        Listeners listeners;
        listeners.port = port;
        FileDescriptor ipv4;
        BindResult const result = bindLoopback(AF_INET, port, ipv4, failure);
        if (result == BindResult::Failed) return std::nullopt;
        if (result == BindResult::InUse) continue;
        listeners.sockets.push_back(std::move(ipv4));
        FileDescriptor ipv6;
        std::string ipv6Failure;
        if (bindLoopback(AF_INET6, port, ipv6, ipv6Failure) == BindResult::InUse) continue;
        if (ipv6.get() >= 0) listeners.sockets.push_back(std::move(ipv6));
        for (FileDescriptor const& listener : listeners.sockets) {
            if (listen(listener.get(), kListenBacklog) != 0) {
                failure = kListenFailure;
                return std::nullopt;
            }
        }
        return listeners;
    }
    failure = bindFailure(lastPort, EADDRINUSE);
    return std::nullopt;
}

using Clock = std::chrono::steady_clock;

// Reads up to the blank line that ends the headers, at most kRequestLimit
// bytes, within the connection's time-out as a whole: a client sending a
// byte a second cannot hold its worker longer than one that sends nothing.
std::string readRequest(int fd, std::chrono::milliseconds timeout) {
    std::string request;
    Clock::time_point const deadline = Clock::now() + timeout;
    char buffer[kRequestLimit];
    while (request.size() < kRequestLimit && request.find(kRequestEnd) == std::string::npos) {
        auto const left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) break;
        struct pollfd readable{fd, POLLIN, 0};
        int const ready = poll(&readable, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        ssize_t const got = recv(fd, buffer, kRequestLimit - request.size(), 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        request.append(buffer, static_cast<std::size_t>(got));
    }
    return request;
}

bool isUnder(fs::path const& file, fs::path const& root) {
    auto fileIt = file.begin();
    for (auto rootIt = root.begin(); rootIt != root.end(); ++rootIt, ++fileIt) {
        if (fileIt == file.end() || *fileIt != *rootIt) return false;
    }
    return true;
}

// The real path of a file that may be served: under the site folder or one
// of the collected assets, after following every link.
std::optional<fs::path> servableFile(fs::path const& candidate, ServerSettings const& settings) {
    std::error_code failure;
    fs::path const real = fs::canonical(candidate, failure);
    if (failure) return std::nullopt;
    fs::path const siteRoot = fs::canonical(settings.siteDir, failure);
    if (!failure && isUnder(real, siteRoot)) return real;
    std::lock_guard<std::mutex> lock(g_assetsMutex);
    if (g_collectedAssets.count(real) != 0) return real;
    return std::nullopt;
}

struct Connection {
    int fd;
    ServerSettings const& settings;
    int port;
};

void answerNotFound(Connection const& connection, std::string const& path) {
    writeAll(connection.fd, notFoundAnswer());
    if (logsNotFound(path)) writeLogLine(connection.settings, notFoundLogLine(getLogTimestamp(), path));
}

// Streams the file: only its length is known up front, never its whole bytes.
void answerFile(Connection const& connection, std::string const& path, fs::path const& candidate) {
    std::optional<fs::path> const file = servableFile(candidate, connection.settings);
    if (!file) return answerNotFound(connection, path);
    FileDescriptor input(open(file->c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    struct stat status;
    if (input.get() < 0 || fstat(input.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return answerNotFound(connection, path);
    }
    auto const size = static_cast<std::uint64_t>(status.st_size);
    // The type follows the name asked for, not the target of a link.
    if (!writeAll(connection.fd, okHead(getMimeType(candidate.string()), size))) return;
    std::uint64_t sent = 0;
    char chunk[kFileChunk];
    while (sent < size) {
        ssize_t const got = read(input.get(), chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        // A file cut short while being sent: the closed connection tells the browser.
        if (got <= 0) return;
        if (!writeAll(connection.fd, chunk, static_cast<std::size_t>(got))) return;
        sent += static_cast<std::uint64_t>(got);
    }
    writeLogLine(connection.settings, fileLogLine(getLogTimestamp(), path, size));
}

void answerPage(Connection const& connection, std::string const& path) {
    std::string page;
    {
        std::lock_guard<std::mutex> lock(g_webHtmlMutex);
        page = g_web_html;
    }
    if (!writeAll(connection.fd, okHead(getMimeType(".html"), page.size())) || !writeAll(connection.fd, page)) return;
    writeLogLine(connection.settings, pageLogLine(getLogTimestamp(), path));
}

fs::path assetCandidate(std::string const& path, ServerSettings const& settings) {
    std::string const found = settings.findAsset ? settings.findAsset(path) : std::string();
    return found.empty() ? fs::path("." + path) : fs::path(found);
}

void answerRequest(Connection const& connection, std::string const& request) {
    std::optional<std::string> const target = requestTarget(request);
    if (!target) return;
    std::optional<std::string> const host = hostHeader(request);
    if (!host || !isAllowedHost(*host, connection.port)) {
        writeAll(connection.fd, forbiddenHostAnswer());
        return;
    }
    std::string const path = requestPath(*target);
    // Neither a NUL, a control byte nor a step up ever names a file served here.
    if (hasControlByte(path) || hasParentComponent(path)) return answerNotFound(connection, path);
    switch (routeFor(path)) {
    case Route::ServiceWorkerStub: {
        std::string const body = kServiceWorkerStub;
        writeAll(connection.fd, okHead(getMimeType(".js"), body.size()) + body);
        return;
    }
    case Route::NoContent:
        writeAll(connection.fd, kNoContentAnswer);
        return;
    case Route::Version: {
        std::string const body = std::to_string(g_appVersion.load());
        writeAll(connection.fd, okHead("text/plain", body.size()) + body);
        return;
    }
    case Route::Page:
        return answerPage(connection, path);
    case Route::SiteFile:
        return answerFile(connection, path, fs::path(connection.settings.siteDir + path));
    case Route::Asset:
        return answerFile(connection, path, assetCandidate(path, connection.settings));
    }
}

void serveConnection(int fd, std::shared_ptr<ServerSettings const> settings, int port) {
    FileDescriptor connection(fd);
    // A client that stops reading cannot hold a worker past the time-out either.
    struct timeval timeout{};
    timeout.tv_sec = static_cast<time_t>(settings->connectionTimeout.count() / 1000);
    timeout.tv_usec = static_cast<suseconds_t>((settings->connectionTimeout.count() % 1000) * 1000);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    std::string const request = readRequest(fd, settings->connectionTimeout);
    answerRequest(Connection{fd, *settings, port}, request);
}

void acceptLoop(Listeners listeners, std::shared_ptr<ServerSettings const> settings,
                std::shared_ptr<ServerControl> control) {
    std::vector<struct pollfd> waiting;
    for (FileDescriptor const& listener : listeners.sockets) waiting.push_back({listener.get(), POLLIN, 0});
    while (!control->stopRequested) {
        int const ready = poll(waiting.data(), waiting.size(), kStopPollMilliseconds);
        if (ready <= 0) continue;
        for (struct pollfd& entry : waiting) {
            if ((entry.revents & POLLIN) == 0) continue;
            int const fd = accept4(entry.fd, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) {
                // Out of descriptors the listener stays readable: wait instead of spinning.
                if (errno == EMFILE || errno == ENFILE) std::this_thread::sleep_for(std::chrono::milliseconds(10));
                continue;
            }
            control->waitForFreeSlot();
            std::thread([fd, settings, control, port = listeners.port] {
                serveConnection(fd, settings, port);
                control->releaseSlot();
            }).detach();
        }
    }
    // Closed before the stop is reported, so the port is free once stop() returns.
    listeners.sockets.clear();
    control->markFinished();
}

ServerSettings currentSettings() {
    std::lock_guard<std::mutex> lock(g_settingsMutex);
    return g_settings;
}

// Opens the listeners and hands the outcome to `started` before serving.
void runServer(ServerSettings settings, std::shared_ptr<ServerControl> control, std::promise<ServerStart>* started) {
    std::string failure;
    std::optional<Listeners> listeners = openListeners(settings.firstPort, failure);
    if (!listeners) {
        {
            std::lock_guard<std::mutex> lock(g_coutMutex);
            errorStream(settings) << failure;
            errorStream(settings).flush();
        }
        control->markFinished();
        if (started) started->set_value(ServerStart{0, failure});
        return;
    }
    g_serverPort = listeners->port;
    if (started) started->set_value(ServerStart{listeners->port, ""});
    acceptLoop(std::move(*listeners), std::make_shared<ServerSettings const>(std::move(settings)), control);
}

}  // namespace

LocalServer::LocalServer(ServerStart start, std::shared_ptr<ServerControl> control)
    : start_(std::move(start)), control_(std::move(control)) {}

void LocalServer::stop() {
    if (!control_) return;
    control_->stopRequested = true;
    control_->waitFinished();
    control_.reset();
}

LocalServer launchLocalServer(ServerSettings settings) {
    auto control = std::make_shared<ServerControl>();
    std::promise<ServerStart> started;
    std::future<ServerStart> outcome = started.get_future();
    std::thread([settings = std::move(settings), control, started = std::move(started)]() mutable {
        runServer(std::move(settings), control, &started);
    }).detach();
    ServerStart start = outcome.get();
    return LocalServer(std::move(start), control);
}

void configureLocalServer(ServerSettings settings) {
    std::lock_guard<std::mutex> lock(g_settingsMutex);
    g_settings = std::move(settings);
}

void startLocalServer(int port) {
    ServerSettings settings = currentSettings();
    settings.firstPort = port;
    runServer(std::move(settings), std::make_shared<ServerControl>(), nullptr);
}

void publishCollectedAssets(std::vector<std::string> const& files) {
    std::set<fs::path> resolved;
    for (std::string const& file : files) {
        std::error_code failure;
        fs::path real = fs::canonical(file, failure);
        if (!failure) resolved.insert(std::move(real));
    }
    std::lock_guard<std::mutex> lock(g_assetsMutex);
    g_collectedAssets = std::move(resolved);
}
