// The development server's protocol texts and request reading: pure functions, no sockets.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The paths the server knows, in the order they are tried.
enum class Route {
    ServiceWorkerStub,  // answered with a worker that claims the page and does nothing
    NoContent,          // the icons the browser asks for on its own
    Version,            // the live-reload poll of the page
    Page,               // the page text of the last good build, from memory
    SiteFile,           // the build's outputs in the site folder
    Asset,              // anything else: looked up among the assets
};

Route routeFor(std::string const& path);

// The text between the first and second blank of the request line (cut at
// the first NUL); nothing when it is empty or has no second blank.
std::optional<std::string> requestTarget(std::string_view request);

// The value of the request's Host header (trimmed), or nothing.
std::optional<std::string> hostHeader(std::string_view request);

// Only the loopback names with the bound port: a page of another site that
// has a name resolving to 127.0.0.1 (DNS rebinding) sends its own name.
bool isAllowedHost(std::string const& host, int port);

// Percent-decoding only: "+" stays "+" in a path. A "%" without two
// hexadecimal digits after it is kept as it is.
std::string urlDecode(std::string const& text);

// The query is split off the raw target before decoding, so an encoded "?"
// ("%3F") stays part of the path.
std::string requestPath(std::string const& rawTarget);

// A "/"-separated component that is "..".
bool hasParentComponent(std::string const& path);

// NUL, the C0 controls and DEL: never part of a file name served here, and
// escape sequences must not reach the terminal through a log line.
bool hasControlByte(std::string const& path);

// The path as a log line shows it, every control byte written as "?".
std::string printablePath(std::string const& path);

std::string getMimeType(std::string const& path);

// Every 200 answer's head.
std::string okHead(std::string const& contentType, std::uint64_t contentLength);

extern const char* const kServiceWorkerStub;
extern const char* const kNoContentAnswer;
std::string notFoundAnswer();
std::string forbiddenHostAnswer();

// Log lines, each ending in a line feed; timestamp is "%H:%M:%S".
std::string pageLogLine(std::string const& timestamp, std::string const& path);
std::string fileLogLine(std::string const& timestamp, std::string const& path, std::uint64_t size);
std::string notFoundLogLine(std::string const& timestamp, std::string const& path);
// Source maps the browser's tools ask for are missing by design: no log line.
bool logsNotFound(std::string const& path);
std::string fileLogIcon(std::string const& path);
std::string fileSizeText(std::uint64_t size);
