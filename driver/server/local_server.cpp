// The development server: loopback sockets served by one event loop, so no client can hold another's turn.
#include "driver/server/local_server.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <future>
#include <iostream>
#include <list>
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

// Connections the kernel completes before the loop takes them: a burst of
// clients (a browser's own, or many slow ones) must not overflow it, or the
// kernel drops the next page request's handshake and the browser retries only
// a second later.
constexpr int kListenBacklog = SOMAXCONN;
// The request line and headers; a longer request is judged by this much.
constexpr std::size_t kRequestLimit = 4096;
constexpr std::size_t kFileChunk = 64 * 1024;
// Open connections at most; a new one beyond this pushes out the one that
// has waited longest without finishing its request.
constexpr std::size_t kMaxConnections = 512;
// How often the loop looks whether a test asked it to stop.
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

// Shared by the event loop and the handle that can stop it.
class ServerControl {
public:
    std::atomic<bool> stopRequested{false};
    std::mutex mutex;
    std::condition_variable changed;
    bool finished = false;

    void markFinished() {
        std::lock_guard<std::mutex> lock(mutex);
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
    FileDescriptor listener(socket(family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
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

// What one request is answered with: bytes to send, then (for a file) the
// rest streamed from the open file, then the log line once all was sent.
struct Reply {
    std::string bytes;
    FileDescriptor file;
    std::uint64_t fileLeft = 0;
    std::string logLine;
};

Reply notFound(std::string const& path) {
    Reply reply;
    reply.bytes = notFoundAnswer();
    if (logsNotFound(path)) reply.logLine = notFoundLogLine(getLogTimestamp(), path);
    return reply;
}

// Only the length is known up front, never the file's whole bytes. The file
// is opened now: a site switched while it is sent still sends one whole file.
Reply fileReply(ServerSettings const& settings, std::string const& path, fs::path const& candidate) {
    std::optional<fs::path> const file = servableFile(candidate, settings);
    if (!file) return notFound(path);
    FileDescriptor input(open(file->c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    struct stat status;
    if (input.get() < 0 || fstat(input.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return notFound(path);
    }
    Reply reply;
    reply.fileLeft = static_cast<std::uint64_t>(status.st_size);
    // The type follows the name asked for, not the target of a link.
    reply.bytes = okHead(getMimeType(candidate.string()), reply.fileLeft);
    reply.file = std::move(input);
    reply.logLine = fileLogLine(getLogTimestamp(), path, reply.fileLeft);
    return reply;
}

Reply pageReply(std::string const& path) {
    std::string page;
    {
        std::lock_guard<std::mutex> lock(g_webHtmlMutex);
        page = g_web_html;
    }
    Reply reply;
    reply.bytes = okHead(getMimeType(".html"), page.size()) + page;
    reply.logLine = pageLogLine(getLogTimestamp(), path);
    return reply;
}

Reply fixedReply(std::string bytes) {
    Reply reply;
    reply.bytes = std::move(bytes);
    return reply;
}

fs::path assetCandidate(std::string const& path, ServerSettings const& settings) {
    std::string const found = settings.findAsset ? settings.findAsset(path) : std::string();
    return found.empty() ? fs::path("." + path) : fs::path(found);
}

// Nothing: the connection is closed without an answer.
std::optional<Reply> replyTo(std::string const& request, ServerSettings const& settings, int port) {
    std::optional<std::string> const target = requestTarget(request);
    if (!target) return std::nullopt;
    std::optional<std::string> const host = hostHeader(request);
    if (!host || !isAllowedHost(*host, port)) return fixedReply(forbiddenHostAnswer());
    std::string const path = requestPath(*target);
    // Neither a NUL, a control byte nor a step up ever names a file served here.
    if (hasControlByte(path) || hasParentComponent(path)) return notFound(path);
    switch (routeFor(path)) {
    case Route::ServiceWorkerStub: {
        std::string const body = kServiceWorkerStub;
        return fixedReply(okHead(getMimeType(".js"), body.size()) + body);
    }
    case Route::NoContent:
        return fixedReply(kNoContentAnswer);
    case Route::Version: {
        std::string const body = std::to_string(g_appVersion.load());
        return fixedReply(okHead("text/plain", body.size()) + body);
    }
    case Route::Page:
        return pageReply(path);
    case Route::SiteFile:
        return fileReply(settings, path, fs::path(settings.siteDir + path));
    case Route::Asset:
        return fileReply(settings, path, assetCandidate(path, settings));
    }
    return std::nullopt;
}

// One client: first its request is read, then its reply is written, each
// only as far as the socket allows without waiting.
struct Connection {
    FileDescriptor socket;
    std::string request;
    bool answering = false;
    Reply reply;
    std::size_t sent = 0;  // of reply.bytes
    // The whole request must arrive by then; while answering, each bit of
    // progress moves it on, so only a reader that stalls is cut off.
    Clock::time_point deadline;
    bool done = false;
};

class EventLoop {
public:
    EventLoop(Listeners listeners, std::shared_ptr<ServerSettings const> settings,
              std::shared_ptr<ServerControl> control)
        : listeners_(std::move(listeners)), settings_(std::move(settings)), control_(std::move(control)) {}

    void run() {
        std::vector<struct pollfd> waiting;
        while (!control_->stopRequested) {
            waiting.clear();
            bool const accepting = !acceptPaused_;
            if (accepting) {
                for (FileDescriptor const& listener : listeners_.sockets) waiting.push_back({listener.get(), POLLIN, 0});
            }
            std::size_t const firstConnection = waiting.size();
            for (auto const& connection : connections_) {
                waiting.push_back({connection.socket.get(), static_cast<short>(connection.answering ? POLLOUT : POLLIN), 0});
            }
            int const ready = poll(waiting.data(), waiting.size(), pollTimeout());
            if (ready < 0 && errno != EINTR) break;
            if (ready > 0) {
                auto connection = connections_.begin();
                for (std::size_t i = firstConnection; i < waiting.size(); ++i, ++connection) {
                    if (waiting[i].revents != 0) advance(*connection);
                }
                if (accepting) {
                    for (std::size_t i = 0; i < firstConnection; ++i) {
                        if (waiting[i].revents & POLLIN) acceptAll(waiting[i].fd);
                    }
                }
            }
            dropExpired();
        }
        // Closed before the stop is reported, so the port is free once stop() returns.
        connections_.clear();
        listeners_.sockets.clear();
    }

private:
    int pollTimeout() const {
        Clock::time_point const now = Clock::now();
        auto wait = std::chrono::milliseconds(kStopPollMilliseconds);
        for (Connection const& connection : connections_) {
            auto const left = std::chrono::duration_cast<std::chrono::milliseconds>(connection.deadline - now);
            wait = std::max(std::chrono::milliseconds(0), std::min(wait, left + std::chrono::milliseconds(1)));
        }
        return static_cast<int>(wait.count());
    }

    void acceptAll(int listener) {
        while (true) {
            int const fd = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (fd < 0) {
                if (errno == EINTR) continue;
                // Out of descriptors: push out a waiting client, or stop accepting until one leaves.
                if ((errno == EMFILE || errno == ENFILE) && !dropLongestWaiting()) acceptPaused_ = true;
                return;
            }
            if (connections_.size() >= kMaxConnections && !dropLongestWaiting()) {
                close(fd);
                continue;
            }
            Connection connection;
            connection.socket = FileDescriptor(fd);
            connection.deadline = Clock::now() + settings_->connectionTimeout;
            connections_.push_back(std::move(connection));
        }
    }

    // Connections are kept in the order they came, so the first still
    // reading is the one that has waited longest.
    bool dropLongestWaiting() {
        auto const waiting =
            std::find_if(connections_.begin(), connections_.end(), [](Connection const& c) { return !c.answering; });
        if (waiting == connections_.end()) return false;
        connections_.erase(waiting);
        acceptPaused_ = false;
        return true;
    }

    void dropExpired() {
        Clock::time_point const now = Clock::now();
        for (Connection& connection : connections_) {
            if (connection.done || connection.deadline > now) continue;
            // A request cut short is judged by what arrived, as a full one would be.
            if (connection.answering) connection.done = true;
            else startAnswer(connection);
        }
        removeDone();
    }

    void removeDone() {
        std::size_t const before = connections_.size();
        connections_.remove_if([](Connection const& c) { return c.done; });
        if (connections_.size() < before) acceptPaused_ = false;
    }

    void advance(Connection& connection) {
        if (!connection.answering) readSome(connection);
        if (connection.answering && !connection.done) writeSome(connection);
    }

    void readSome(Connection& connection) {
        char buffer[kRequestLimit];
        while (!connection.answering) {
            ssize_t const got = recv(connection.socket.get(), buffer, kRequestLimit - connection.request.size(), 0);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
            if (got <= 0) return startAnswer(connection);
            connection.request.append(buffer, static_cast<std::size_t>(got));
            if (connection.request.size() >= kRequestLimit ||
                connection.request.find(kRequestEnd) != std::string::npos) {
                return startAnswer(connection);
            }
        }
    }

    void startAnswer(Connection& connection) {
        std::optional<Reply> reply = replyTo(connection.request, *settings_, listeners_.port);
        if (!reply) {
            connection.done = true;
            return;
        }
        connection.reply = std::move(*reply);
        connection.answering = true;
        connection.deadline = Clock::now() + settings_->connectionTimeout;
        writeSome(connection);
    }

    void writeSome(Connection& connection) {
        Reply& reply = connection.reply;
        while (true) {
            if (connection.sent == reply.bytes.size()) {
                if (!refill(connection)) return finish(connection);
            }
            ssize_t const written = send(connection.socket.get(), reply.bytes.data() + connection.sent,
                                         reply.bytes.size() - connection.sent, MSG_NOSIGNAL);
            if (written < 0 && errno == EINTR) continue;
            if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
            // A browser that went away ends this answer only (MSG_NOSIGNAL: never the process).
            if (written <= 0) {
                connection.done = true;
                return;
            }
            connection.sent += static_cast<std::size_t>(written);
            connection.deadline = Clock::now() + settings_->connectionTimeout;
        }
    }

    // The next piece of the file; false when nothing is left to send.
    bool refill(Connection& connection) {
        Reply& reply = connection.reply;
        if (reply.fileLeft == 0) return false;
        reply.bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(reply.fileLeft, kFileChunk)));
        connection.sent = 0;
        while (true) {
            ssize_t const got = read(reply.file.get(), reply.bytes.data(), reply.bytes.size());
            if (got < 0 && errno == EINTR) continue;
            // A file cut short while being sent: the closed connection tells the browser.
            if (got <= 0) {
                reply.bytes.clear();
                reply.fileLeft = 0;
                reply.logLine.clear();
                connection.done = true;
                return false;
            }
            reply.bytes.resize(static_cast<std::size_t>(got));
            reply.fileLeft -= static_cast<std::uint64_t>(got);
            return true;
        }
    }

    void finish(Connection& connection) {
        if (connection.done) return;
        if (!connection.reply.logLine.empty()) writeLogLine(*settings_, connection.reply.logLine);
        connection.done = true;
    }

    Listeners listeners_;
    std::shared_ptr<ServerSettings const> settings_;
    std::shared_ptr<ServerControl> control_;
    std::list<Connection> connections_;
    bool acceptPaused_ = false;
};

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
    EventLoop(std::move(*listeners), std::make_shared<ServerSettings const>(std::move(settings)), control).run();
    control->markFinished();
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
