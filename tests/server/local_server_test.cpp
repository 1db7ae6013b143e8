// The development server over raw loopback sockets: routes byte for byte, hosts, containment, ports and time-outs.
#include "driver/server/local_server.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <regex>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "driver/server/site_state.h"
#include "server_test_support.h"

namespace fs = std::filesystem;
using namespace server_test;
using namespace std::chrono_literals;

namespace {

// Spelled out rather than built with notFoundAnswer(), so that a change to the server's text shows
// up here. It has no Connection header, unlike the 403 below.
const std::string kNotFound = "HTTP/1.1 404 Not Found\r\nContent-Length: 52\r\n\r\n404 - பக்கம் காணவில்லை";
// The body is 11 Tamil code points of 3 bytes and 7 ASCII characters, 40 bytes.
const std::string kForbidden = "HTTP/1.1 403 Forbidden\r\nContent-Length: 40\r\nConnection: close\r\n\r\n403 - அனுமதி இல்லை";

// The expected answer in full; size() counts bytes, which is what Content-Length needs for the
// Tamil bodies.
std::string ok(std::string const& type, std::string const& body) {
    return "HTTP/1.1 200 OK\r\nContent-Type: " + type + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

// Each test gets its own scratch folder, logs and server. The page text, version, port and
// collected assets are process-wide globals, so tests of this fixture cannot run side by side in
// one process.
class LocalServerTest : public ::testing::Test {
protected:
    // The order of the members matters: they are destroyed from the bottom up, so the server goes
    // first, while the streams its settings point to and the folder it serves still exist.
    ScratchFolder folder;
    std::ostringstream log;
    std::ostringstream errors;
    LocalServer server;

    // The relative paths land in the scratch folder, which is already the working directory
    // because `folder` was constructed before SetUp runs.
    void SetUp() override {
        writeFile("வெளியீடு/index.js", "console.log('அ');");
        writeFile("வெளியீடு/index.wasm", std::string("\0asm\1\0\0\0", 8));
        writeFile("notes.txt", "not collected");
        fs::create_directories("assets");
        // The page text is shared with the server's threads, so it is replaced only under its
        // mutex.
        std::lock_guard<std::mutex> lock(g_webHtmlMutex);
        g_web_html = "<html>பக்கம்</html>";
    }
    // The server stops before the list it reads is emptied. The list is global and would otherwise
    // carry one test's assets into the next.
    void TearDown() override {
        server.stop();
        publishCollectedAssets({});
    }

    // Overwrites the port, streams and time-out of the settings passed in; a test's other fields,
    // such as findAsset, are kept. The ASSERT leaves only this helper, not the test that called
    // it.
    void start(ServerSettings settings = {}, std::chrono::milliseconds timeout = 700ms) {
        // Another process may take the port before the server binds it and the server then moves
        // on, so tests ask server.port() instead of remembering this number.
        settings.firstPort = freePort();
        settings.log = &log;
        settings.errors = &errors;
        settings.connectionTimeout = timeout;
        server = launchLocalServer(std::move(settings));
        ASSERT_TRUE(server.start().started()) << errors.str();
    }
    // The server compares the Host header with the port it really bound, so the value can be built
    // only after start().
    std::string host() const { return "localhost:" + std::to_string(server.port()); }
    std::string get(std::string const& path) { return exchange(server.port(), requestFor(path, host())); }
    std::string logText() {
        // The server's threads may be writing to the stream, so the text is copied under the
        // output mutex.
        std::lock_guard<std::mutex> lock(g_coutMutex);
        return log.str();
    }
};

TEST_F(LocalServerTest, FixedAnswersByteForByteAndWithoutLogLines) {
    g_appVersion = 17;
    start();
    std::string const stub = ok("application/javascript",
                                "self.addEventListener('install', () => self.skipWaiting()); "
                                "self.addEventListener('activate', () => self.clients.claim());");
    for (std::string const path : {"/sw.js", "/service-worker.js", "/flutter_service_worker.js"}) {
        EXPECT_EQ(get(path), stub) << path;
    }
    // `ok` computes the length from the text above, so this fixed number catches a stub changed in
    // both places.
    EXPECT_NE(stub.find("Content-Length: 122\r\n"), std::string::npos);
    for (std::string const path : {"/favicon.ico", "/file-icon.png"}) {
        EXPECT_EQ(get(path), "HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n") << path;
    }
    EXPECT_EQ(get("/version"), ok("text/plain", "17"));
    // Changed while the server runs: the number must be read for each request, not once at the
    // start.
    g_appVersion = 18;
    EXPECT_EQ(get("/version?t=1"), ok("text/plain", "18"));
    EXPECT_EQ(logText(), "");
}

TEST_F(LocalServerTest, PageFromMemoryWithItsLogLineAndNoQueryInIt) {
    start();
    std::string const page = ok("text/html; charset=utf-8", "<html>பக்கம்</html>");
    EXPECT_EQ(get("/"), page);
    EXPECT_EQ(get("/?reload=1&secret=x"), page);
    // A page on disk must not win over the one in memory, which is why this file has other
    // content.
    writeFile("வெளியீடு/index.html", "stale file");
    EXPECT_EQ(get("/index.html"), page);
    // regex_match covers the whole log, and {3} demands exactly three lines, one per request
    // above. The path group ends right before the colour reset, so a logged query would break the
    // match.
    std::regex const lines(
        "(  \033\\[90m\\[\\d\\d:\\d\\d:\\d\\d\\]\033\\[0m 🌐 \033\\[1;37m(/|/index\\.html)\033\\[0m  "
        "\033\\[1;32m200 OK \\(முகப்புப் பக்கம்\\)\033\\[0m\n){3}");
    EXPECT_TRUE(std::regex_match(logText(), lines)) << logText();
    EXPECT_EQ(logText().find("secret"), std::string::npos);
}

TEST_F(LocalServerTest, SiteFilesStreamedWithTypeLengthAndLogLine) {
    // 1572864 bytes are 1.5 MB, enough for a size in the log line; the two small files stay below
    // 1 KB and show none.
    std::string big(1572864, 'x');
    writeFile("வெளியீடு/index.data", big);
    start();
    EXPECT_EQ(get("/index.js"), ok("application/javascript", "console.log('அ');"));
    EXPECT_EQ(get("/index.wasm"), ok("application/wasm", std::string("\0asm\1\0\0\0", 8)));
    EXPECT_EQ(get("/index.data"), ok("application/octet-stream", big));
    std::string const text = logText();
    EXPECT_NE(text.find("]\033[0m 📜 \033[1;37m/index.js\033[0m  \033[1;32m200 OK\033[0m\n"), std::string::npos) << text;
    EXPECT_NE(text.find("]\033[0m ⚡ \033[1;37m/index.wasm\033[0m  \033[1;32m200 OK"), std::string::npos) << text;
    EXPECT_NE(text.find("]\033[0m 📄 \033[1;37m/index.data\033[0m (1.5 MB)  \033[1;32m200 OK"), std::string::npos) << text;
}

TEST_F(LocalServerTest, NotFoundAnswersAndTheirLogLines) {
    start();
    EXPECT_EQ(get("/missing.png"), kNotFound);
    EXPECT_EQ(get("/index.js.map"), kNotFound);
    // The path does exist in the working folder, but only regular files are answered.
    EXPECT_EQ(get("/வெளியீடு"), kNotFound);  // a folder
    std::string const text = logText();
    EXPECT_NE(text.find("]\033[0m ❌ \033[1;37m/missing.png\033[0m  \033[1;31m404 Not Found\033[0m\n"), std::string::npos);
    // A missing source map gets its 404 like any other path, only without a log line.
    EXPECT_EQ(text.find(".map"), std::string::npos);
    EXPECT_NE(text.find("/வெளியீடு\033[0m  \033[1;31m404"), std::string::npos);
}

TEST_F(LocalServerTest, NoAnswerToAMalformedRequestLine) {
    start();
    // An empty string means the server closed without a word; had it merely kept the connection
    // open, exchange() would have returned "<timed out>".
    EXPECT_EQ(exchange(server.port(), "GET /\r\nHost: " + host() + "\r\n\r\n"), "");
    EXPECT_EQ(exchange(server.port(), "\r\n\r\n"), "");
    // A request line longer than what is read has no second blank within it.
    EXPECT_EQ(exchange(server.port(), requestFor("/" + std::string(5000, 'a'), host())), "");
    EXPECT_EQ(logText(), "");
}

TEST_F(LocalServerTest, OnlyLoopbackHostsWithTheBoundPortAreAnswered) {
    start();
    std::string const port = std::to_string(server.port());
    for (std::string const& good : {"localhost:" + port, "127.0.0.1:" + port, "[::1]:" + port, "LOCALHOST:" + port}) {
        EXPECT_EQ(exchange(server.port(), requestFor("/version", good)).substr(0, 15), "HTTP/1.1 200 OK") << good;
    }
    // The empty string makes requestFor() leave the header out, so a missing Host is refused as
    // well. The last value puts a 1 before the port: 43210 would become 143210.
    for (std::string const& bad : {std::string(), "rebound.example:" + port, std::string("localhost"), "localhost:1" + port}) {
        EXPECT_EQ(exchange(server.port(), requestFor("/", bad)), kForbidden) << bad;
    }
    // The refused requests asked for "/", so a page line in the log would mean that one of them
    // was served.
    EXPECT_EQ(logText().find("200 OK (முகப்புப் பக்கம்)"), std::string::npos);
}

// Without Access-Control headers a browser keeps pages of other origins from reading the answers.
// The paths cover the different kinds of route, the 404 included.
TEST_F(LocalServerTest, NoHeaderOpensTheSiteToOtherOrigins) {
    start();
    for (std::string const path : {"/", "/index.js", "/version", "/sw.js", "/missing"}) {
        EXPECT_EQ(get(path).find("Access-Control"), std::string::npos) << path;
    }
}

TEST_F(LocalServerTest, NothingOutsideTheSiteFolderAndTheCollectedAssets) {
    // Inside the scratch folder but beside the site folder, so it can be reached only by ".." or
    // through a link.
    fs::path const outside = folder.path() / "outside";
    writeFile(outside / "secret.txt", "secret");
    writeFile("secret.txt", "secret");
    // Links out of the site folder in three forms: a folder, a file, and below a file in place of
    // index.wasm, whose fixed route does not go through the asset search.
    fs::create_directory_symlink(outside, "வெளியீடு/out");
    fs::create_symlink(outside / "secret.txt", "வெளியீடு/leak.png");
    fs::remove("வெளியீடு/index.wasm");
    fs::create_symlink(outside / "secret.txt", "வெளியீடு/index.wasm");
    start();
    // Some of these files really exist, such as notes.txt and secret.txt in the working folder;
    // they are refused for not being collected. "%00" would end a C string early and turn
    // "index.js\0.png" into index.js, and "%0d%0a" would start a new line in a header or in the
    // log.
    for (std::string const path :
         {"/../secret.txt", "/%2e%2e/secret.txt", "/%2E%2E/outside/secret.txt", "/வெளியீடு/../secret.txt",
          "/வெளியீடு/out/secret.txt", "/வெளியீடு/leak.png", "/index.wasm", "/notes.txt", "/secret.txt",
          "/வெளியீடு/index.js%00.png", "/%00", "/a%0d%0aSet-Cookie:x"}) {
        EXPECT_EQ(get(path), kNotFound) << path;
    }
    // The counterpart: a plain path into the site folder does work, so the 404s above are not due
    // to the folder name.
    EXPECT_EQ(get("/வெளியீடு/index.js"), ok("application/javascript", "console.log('அ');"));
    EXPECT_EQ(logText().find('\r'), std::string::npos);
}

TEST_F(LocalServerTest, ControlBytesNeverReachTheLog) {
    start();
    // Decodes to ESC "[2J", ESC "]0;x" and BEL, sequences that clear a terminal and set its title.
    // The log must show the three control bytes as "?".
    EXPECT_EQ(get("/%1b[2J%1b]0;x%07"), kNotFound);
    EXPECT_EQ(logText().find("\033[2J"), std::string::npos) << logText();
    EXPECT_NE(logText().find("/?[2J?]0;x?"), std::string::npos) << logText();
}

TEST_F(LocalServerTest, CollectedAssetsFoundThroughTheAssetSearch) {
    writeFile("assets/logo.png", "PNG");
    writeFile("assets/my logo.png", "PNG2");
    writeFile("a+b.json", "{}");
    writeFile("assets/blob", "SVG");
    // The link's target is relative to assets/, so it leads to assets/blob. The type must follow
    // the requested name, .svg, as "blob" has no ending.
    fs::create_symlink("blob", "assets/linked.svg");
    // The search below finds this file too, but it is not in the published list, and being found
    // is not enough.
    writeFile("assets/other.png", "not collected");
    publishCollectedAssets({"assets/logo.png", "assets/my logo.png", "a+b.json", "assets/linked.svg"});
    ServerSettings settings;
    // An empty string means not found. The request path begins with a slash, so "/logo.png"
    // becomes "assets/logo.png".
    settings.findAsset = [](std::string const& path) {
        std::string const candidate = "assets" + path;
        return fs::is_regular_file(candidate) ? candidate : std::string();
    };
    start(std::move(settings));
    EXPECT_EQ(get("/logo.png"), ok("image/png", "PNG"));
    EXPECT_EQ(get("/my%20logo.png"), ok("image/png", "PNG2"));
    // Lies outside assets/, so the search returns nothing and the collected path itself must
    // match.
    EXPECT_EQ(get("/a+b.json"), ok("application/json", "{}"));
    EXPECT_EQ(get("/linked.svg"), ok("image/svg+xml", "SVG"));
    // "%20" is a blank and "+" a plus: "a b.json" is a different name from "a+b.json".
    EXPECT_EQ(get("/a%20b.json"), kNotFound);
    EXPECT_EQ(get("/other.png"), kNotFound);
    EXPECT_NE(logText().find("]\033[0m 📜 \033[1;37m/a+b.json\033[0m  \033[1;32m200 OK"), std::string::npos) << logText();
}

TEST_F(LocalServerTest, BoundTo127001AloneNotToEveryAddress) {
    start();
    int const fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(server.port()));
    address.sin_addr.s_addr = htonl(0x7f000002);  // 127.0.0.2: loopback too, but not the bound address
    EXPECT_NE(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(fd);
}

TEST_F(LocalServerTest, IPv6LoopbackAnsweredWhereTheMachineHasIt) {
    start();
    // A separate connection finds out whether ::1 can be reached at all, so that a machine without
    // IPv6 skips the test and does not fail it.
    int const probe = connectTo(server.port(), AF_INET6);
    if (probe < 0) GTEST_SKIP() << "no ::1 on this machine";
    close(probe);
    EXPECT_EQ(exchange(server.port(), requestFor("/version", "[::1]:" + std::to_string(server.port())), AF_INET6)
                  .substr(0, 15),
              "HTTP/1.1 200 OK");
}

// The web build switches the whole site folder by exchanging two names: each
// answer is the file of one site or the other, never a missing or mixed one.
TEST_F(LocalServerTest, FilesFollowTheSiteFolderWhenItIsSwitchedWhole) {
    // Each body is one repeated letter, so an answer that mixed both files would equal neither
    // expected text.
    std::string const first(200000, 'a');
    std::string const second(200000, 'b');
    writeFile("வெளியீடு/index.js", first);
    writeFile(".other/index.js", second);
    start();
    std::atomic<bool> stop{false};
    std::thread switcher([&] {
        while (!stop) renameat2(AT_FDCWD, ".other", AT_FDCWD, "வெளியீடு", RENAME_EXCHANGE);
    });
    std::set<std::string> bodies;
    for (int i = 0; i < 100; ++i) {
        std::string const answer = get("/index.js");
        bodies.insert(answer == ok("application/javascript", first)    ? "first"
                      : answer == ok("application/javascript", second) ? "second"
                                                                       : answer.substr(0, 40));
    }
    stop = true;
    // The thread uses `stop` by reference and must have ended before the locals go.
    switcher.join();
    // Each count is 0 or 1, so the sum equals the size only when there is no third entry: "first",
    // "second" and a 404 give 2 against 3. Both sites need not have been seen. An entry beginning
    // "HTTP" or "<" sorts before the two names, so the message shows the unexpected one.
    EXPECT_TRUE(bodies.count("first") + bodies.count("second") == bodies.size()) << *bodies.begin();
}

// Whether the server closes `fd` within `limit`, the client dripping a byte
// every 50 ms meanwhile when `drip` is set.
bool closedByServer(int fd, bool drip, std::chrono::milliseconds limit) {
    auto const deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        // MSG_NOSIGNAL turns a send on a closed connection into an error return; otherwise SIGPIPE
        // would end the test program.
        if (drip) send(fd, "E", 1, MSG_NOSIGNAL);
        struct pollfd readable{fd, POLLIN, 0};
        // The 50 ms wait also sets the pace of the dripping.
        if (poll(&readable, 1, 50) > 0) {
            char byte;
            // poll reports data as well as a close. recv gives 0 for an orderly close and a
            // negative value for a reset; a received byte is an answer, which makes the result
            // false at once.
            return recv(fd, &byte, 1, MSG_DONTWAIT) <= 0;
        }
    }
    return false;
}

// Whether the server still waits on `fd`: it has neither answered nor closed it.
bool stillWaitedOn(int fd) {
    struct pollfd readable{fd, POLLIN, 0};
    // The zero time-out only takes a look. Data, a close or an error would each make the
    // descriptor ready, so 0 means that none has happened.
    return poll(&readable, 1, 0) == 0;
}

TEST_F(LocalServerTest, SilentAndDrippingClientsDoNotHoldTheServer) {
    auto const timeout = 3000ms;
    start({}, timeout);
    // Taken before either client connects, so the time measured at the end cannot come out shorter
    // than the server's own wait.
    auto const connected = std::chrono::steady_clock::now();
    int const silent = connectTo(server.port());
    int const dripping = connectTo(server.port());
    ASSERT_GE(silent, 0);
    ASSERT_GE(dripping, 0);
    send(dripping, "G", 1, MSG_NOSIGNAL);
    EXPECT_EQ(get("/version").substr(0, 15), "HTTP/1.1 200 OK");
    // Answered while the server still waits on both: a server held by them answers only once it has let them go.
    EXPECT_TRUE(stillWaitedOn(silent));
    EXPECT_TRUE(stillWaitedOn(dripping));
    // Both are closed once the time-out has run out, however they go on.
    EXPECT_TRUE(closedByServer(dripping, true, 30s));
    EXPECT_TRUE(closedByServer(silent, false, 30s));
    EXPECT_GE(std::chrono::steady_clock::now() - connected, timeout);
    close(silent);
    close(dripping);
}

// Clients that connect and then send nothing, or a byte now and then, for as
// long as the test runs; all closed when it ends, however it ends.
class SlowClients {
public:
    // Failed connections are left out, so a test has to check connected() before relying on the
    // count. Even numbers are silent and odd ones drip: 100 clients make 50 of each.
    SlowClients(int port, int count) {
        for (int i = 0; i < count; ++i) {
            int const fd = connectTo(port);
            if (fd < 0) continue;
            (i % 2 == 0 ? silent_ : dripping_).push_back(fd);
        }
        // Started once both lists are complete; from then on they are only read, so they need no
        // lock, and stop_ is atomic.
        dripper_ = std::thread([this] {
            while (!stop_) {
                for (int fd : dripping_) send(fd, "G", 1, MSG_NOSIGNAL);
                std::this_thread::sleep_for(20ms);
            }
        });
    }
    ~SlowClients() {
        stop_ = true;
        // The thread must have ended before the sockets are closed, or it could write to a
        // descriptor number already given to something else.
        dripper_.join();
        for (int fd : silent_) close(fd);
        for (int fd : dripping_) close(fd);
    }
    std::size_t connected() const { return silent_.size() + dripping_.size(); }
    // How many the server still waits on.
    std::size_t stillWaitedOnCount() const {
        std::size_t count = 0;
        for (int fd : silent_) count += stillWaitedOn(fd) ? 1 : 0;
        for (int fd : dripping_) count += stillWaitedOn(fd) ? 1 : 0;
        return count;
    }

private:
    std::vector<int> silent_;
    std::vector<int> dripping_;
    std::atomic<bool> stop_{false};
    std::thread dripper_;
};

TEST_F(LocalServerTest, AHundredSlowClientsDoNotDelayThePagesRequests) {
    // The tool's own time-out, far beyond the test: the slow clients stay for the whole test, and a server whose
    // workers they hold answers only when it lets them go.
    start({}, 20s);
    SlowClients const slow(server.port(), 100);
    // With fewer clients the workers might not all be occupied and the test would prove nothing.
    ASSERT_EQ(slow.connected(), 100u);
    for (int i = 0; i < 5; ++i) {
        for (std::string const path : {"/version", "/", "/index.js"}) {
            EXPECT_EQ(get(path).substr(0, 15), "HTTP/1.1 200 OK") << path;
        }
    }
    // Every answer came while the server still waited on every slow client.
    EXPECT_EQ(slow.stillWaitedOnCount(), 100u);
}

TEST_F(LocalServerTest, AnAbortedDownloadLeavesTheServerAnswering) {
    // 8 MB, of which the client reads at most 1024 bytes before closing, so the server's sending
    // is cut off midway. The server runs in this process, where an unhandled SIGPIPE would end the
    // whole test program.
    writeFile("வெளியீடு/index.data", std::string(8 << 20, 'd'));
    start();
    for (int i = 0; i < 3; ++i) {
        int const fd = connectTo(server.port());
        std::string const request = requestFor("/index.data", host());
        send(fd, request.data(), request.size(), MSG_NOSIGNAL);
        char some[1024];
        recv(fd, some, sizeof some, 0);
        close(fd);
    }
    EXPECT_EQ(get("/version").substr(0, 15), "HTTP/1.1 200 OK");
}

// The thread body as the driver starts it: configured settings, the port found in g_serverPort.
TEST_F(LocalServerTest, TheThreadBodyServesWithTheConfiguredSettings) {
    int const first = freePort();
    ServerSettings settings;
    settings.log = &log;
    configureLocalServer(settings);
    // Zero is the sign that no port is bound yet; a value left by an earlier test would end the
    // wait below at once.
    g_serverPort = 0;
    std::thread(startLocalServer, first).detach();
    auto const deadline = std::chrono::steady_clock::now() + 30s;
    while (g_serverPort == 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(5ms);
    // At least `first`, not equal to it: the server may have had to move on to a later port.
    ASSERT_GE(g_serverPort.load(), first);
    int const port = g_serverPort;
    // The qualified name matters: the std::string argument also brings in std::exchange, which
    // could bind to the variable `port`. The temporary from server.port() in the other tests
    // cannot bind to it.
    EXPECT_EQ(server_test::exchange(port, requestFor("/index.js", "127.0.0.1:" + std::to_string(port))),
              ok("application/javascript", "console.log('அ');"));
    EXPECT_NE(logText().find("/index.js"), std::string::npos);
}

TEST_F(LocalServerTest, TakenPortsAreSkippedAndTheBoundPortHandedOver) {
    int const first = freePort();
    int const held = holdPort(first);
    ASSERT_GE(held, 0);
    ServerSettings settings;
    settings.firstPort = first;
    settings.log = &log;
    server = launchLocalServer(settings);
    EXPECT_EQ(server.port(), first + 1);
    EXPECT_EQ(g_serverPort.load(), first + 1);
    // A second instance must find its own port: nothing shares a bound one.
    LocalServer second = launchLocalServer(settings);
    EXPECT_EQ(second.port(), first + 2);
    second.stop();
    close(held);
}

TEST_F(LocalServerTest, TheDefaultPortFallsBackFrom6931To6932) {
    int const held = holdPort(kDevServerFirstPort);
    // Only a probe that 6932 is free; it is released again for the server while 6931 stays held.
    int const next = holdPort(kDevServerFirstPort + 1);
    if (held < 0 || next < 0) GTEST_SKIP() << "6931 or 6932 is in use on this machine";
    close(next);
    ServerSettings settings;
    settings.log = &log;
    server = launchLocalServer(settings);
    EXPECT_EQ(server.port(), 6932);
    server.stop();
    close(held);
}

TEST_F(LocalServerTest, AllPortsTakenIsAFailureNamingTheLastPort) {
    int first = 0;
    std::vector<int> held;
    // 21 free ports in a row; another run may hold some, so a few bases are tried.
    for (int base = 41000 + (getpid() % 200) * 21; held.size() < 21 && base < 60000; base += 2100) {
        // A partly held block is released before the next is tried, so `held` ends up with one
        // unbroken row beginning at `first`.
        for (int fd : held) close(fd);
        held.clear();
        first = base;
        for (int port = base; port <= base + 20; ++port) {
            int const fd = holdPort(port);
            if (fd < 0) break;
            held.push_back(fd);
        }
    }
    if (held.size() < 21) GTEST_SKIP() << "no 21 free ports in a row";
    ServerSettings settings;
    settings.firstPort = first;
    settings.errors = &errors;
    server = launchLocalServer(settings);
    EXPECT_FALSE(server.start().started());
    std::string const expected =
        "🚨 " + std::to_string(first + 20) + " போர்ட்டில் சர்வரைத் தொடங்க முடியவில்லை! (காரணம்: Address already in use)\n";
    EXPECT_EQ(server.start().failure, expected);
    EXPECT_EQ(errors.str(), expected);
    for (int fd : held) close(fd);
}

}  // namespace
