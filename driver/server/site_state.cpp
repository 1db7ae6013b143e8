// The shared web-build and server state, defined once.
#include "driver/server/site_state.h"

std::mutex g_coutMutex;
std::mutex g_webHtmlMutex;
std::string g_web_html;
std::atomic<int> g_appVersion{1};
std::atomic<int> g_serverPort{6931};
