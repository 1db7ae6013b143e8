// The development server: serves the site folder, the page from memory and the live-reload version on loopback.
#pragma once

#include <chrono>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

inline constexpr int kDevServerFirstPort = 6931;
// Ports tried after the first one before giving up (6931 to 6951).
inline constexpr int kDevServerFurtherPorts = 20;

// The asset search bound to the source folder and install directory: the
// file a request path names, or "" when none was found.
using AssetFinder = std::function<std::string(std::string const& requestPath)>;

struct ServerSettings {
    int firstPort = kDevServerFirstPort;
    std::string siteDir = "வெளியீடு";
    AssetFinder findAsset;  // none: asset requests look only under the working folder
    // A request must arrive whole within this; an answer is cut off when the
    // client takes no bytes for this long.
    std::chrono::milliseconds connectionTimeout{3000};
    std::ostream* log = nullptr;     // log lines; standard output when null
    std::ostream* errors = nullptr;  // start failures; standard error when null
};

// How the start went: the port bound, or 0 and the failure line written.
struct ServerStart {
    int port = 0;
    std::string failure;
    bool started() const { return port != 0; }
};

class ServerControl;

// A started server; stop() is for tests and ends it cleanly (the tool itself
// lets the server end with the process).
class LocalServer {
public:
    LocalServer() = default;
    LocalServer(ServerStart start, std::shared_ptr<ServerControl> control);
    ServerStart const& start() const { return start_; }
    int port() const { return start_.port; }
    void stop();

private:
    ServerStart start_;
    std::shared_ptr<ServerControl> control_;
};

// Starts the server on a thread of its own and returns once it listens or
// has failed: the bound port is handed over, not guessed after a sleep. On
// success g_serverPort holds the port.
LocalServer launchLocalServer(ServerSettings settings);

// The settings that startLocalServer uses (asset search, site folder).
void configureLocalServer(ServerSettings settings);

// The thread body: starts on the first free port from `port` on and serves
// until the process ends; returns only when the start fails.
void startLocalServer(int port);

// The asset files the web build collected: besides the site folder these are
// the only files served. Resolved to their real paths when published.
void publishCollectedAssets(std::vector<std::string> const& files);
