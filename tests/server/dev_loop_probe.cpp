// A development loop around a stand-in web build, for the tests that drive its keys through a pseudo-terminal.
// Arguments: source file, first port, and "fail-first" to make the first build fail, or "live-page" to publish a
// page that shows the source's title and reloads itself on a new version, as the web build's page does; then
// optionally "pause-ms=N" and "settle-ms=N" for the loop's longest wait and a save's settling time.
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <iostream>
#include <mutex>
#include <string>

#include "driver/server/dev_loop.h"
#include "driver/server/site_state.h"

namespace {

// The text between the first pair of double quotes in the source.
std::string firstQuoted(std::string const& source) {
    std::size_t const open = source.find('"');
    std::size_t const close = source.find('"', open + 1);
    return open == std::string::npos || close == std::string::npos ? "" : source.substr(open + 1, close - open - 1);
}

// The page carries the version it will be published with, and polls "/version" every 500 ms.
void publishLivePage(std::string const& source) {
    std::string const version = std::to_string(g_appVersion + 1);
    std::string const page = "<!doctype html><html><head><meta charset=\"utf-8\"></head><body><p id=\"title\">" +
                             firstQuoted(source) + "</p><script>let currentVersion = " + version +
                             ";setInterval(() => { fetch('/version').then(res => res.text()).then(text => {"
                             "if (parseInt(text) > currentVersion) window.location.reload(); }).catch(() => {}); }, 500);"
                             "</script></body></html>";
    std::lock_guard<std::mutex> lock(g_webHtmlMutex);
    g_web_html = page;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    bool const failFirst = argc > 3 && std::string(argv[3]) == "fail-first";
    DevelopmentLoop loop;
    loop.sourceFileName = argv[1];
    loop.server.firstPort = std::atoi(argv[2]);
    loop.pause = std::chrono::milliseconds(20);
    for (int i = 3; i < argc; ++i) {
        std::string const argument = argv[i];
        for (auto [name, setting] : {std::pair{"pause-ms=", &loop.pause}, std::pair{"settle-ms=", &loop.settle}}) {
            if (argument.rfind(name, 0) == 0) *setting = std::chrono::milliseconds(std::atol(argument.c_str() + std::strlen(name)));
        }
    }
    bool const livePage = argc > 3 && std::string(argv[3]) == "live-page";
    loop.build = [livePage](Program&, Parser const&, std::string const& source) {
        if (livePage) publishLivePage(source);
        std::lock_guard<std::mutex> lock(g_coutMutex);
        std::cout << "<build>\n" << std::flush;
        ++g_appVersion;
        return true;
    };
    loop.openBrowser = [](std::string const& address) {
        std::lock_guard<std::mutex> lock(g_coutMutex);
        std::cout << "<browser " << address << ">\n" << std::flush;
    };
    if (livePage) {
        // The driver's first build, before the loop starts.
        std::ifstream input(argv[1], std::ios::binary);
        publishLivePage(std::string(std::istreambuf_iterator<char>(input), {}));
        ++g_appVersion;
    }
    runDevelopmentMode(loop, !failFirst);
}
