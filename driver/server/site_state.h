// The state the web build, the development server and the development loop share across threads.
#pragma once

#include <atomic>
#include <mutex>
#include <string>

// The console lock: every whole line or block that the main thread or the
// server thread writes to standard output while the server runs.
extern std::mutex g_coutMutex;

// The page text of the last successful web build, replaced by each build and
// copied by the server under its lock.
extern std::mutex g_webHtmlMutex;
extern std::string g_web_html;

// Rises with every successful link; the page polls it to reload itself.
extern std::atomic<int> g_appVersion;

// The port the server finally bound (6931 until it has bound one).
extern std::atomic<int> g_serverPort;
