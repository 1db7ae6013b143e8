// A development loop around a stand-in web build, for the tests that drive its keys through a pseudo-terminal.
// Arguments: source file, first port, and "fail-first" to make the first build fail.
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <string>

#include "driver/server/dev_loop.h"
#include "driver/server/site_state.h"

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    bool const failFirst = argc > 3 && std::string(argv[3]) == "fail-first";
    DevelopmentLoop loop;
    loop.sourceFileName = argv[1];
    loop.server.firstPort = std::atoi(argv[2]);
    loop.pause = std::chrono::milliseconds(20);
    loop.build = [](Program&, Parser const&, std::string const&) {
        std::lock_guard<std::mutex> lock(g_coutMutex);
        std::cout << "<build>\n" << std::flush;
        ++g_appVersion;
        return true;
    };
    loop.openBrowser = [](std::string const& address) {
        std::lock_guard<std::mutex> lock(g_coutMutex);
        std::cout << "<browser " << address << ">\n" << std::flush;
    };
    runDevelopmentMode(loop, !failFirst);
}
