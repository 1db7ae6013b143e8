// The development server's protocol texts and request reading.
#include "driver/server/http_answers.h"

#include <array>
#include <cctype>
#include <cstdio>

namespace {

// One exact path and the route it selects; routeFor scans the table from the top and takes the
// first equal path.
struct RouteRow {
    const char* path;
    Route route;
};

// Exact, case-sensitive paths; every other path is an asset.
constexpr std::array<RouteRow, 11> kRoutes{{
    {"/flutter_service_worker.js", Route::ServiceWorkerStub},
    {"/service-worker.js", Route::ServiceWorkerStub},
    {"/sw.js", Route::ServiceWorkerStub},
    {"/favicon.ico", Route::NoContent},
    {"/file-icon.png", Route::NoContent},
    {"/version", Route::Version},
    {"/", Route::Page},
    {"/index.html", Route::Page},
    {"/index.js", Route::SiteFile},
    {"/index.wasm", Route::SiteFile},
    {"/index.data", Route::SiteFile},
}};

struct MimeRow {
    const char* ending;
    const char* type;
};

// The first ending the path ends with decides.
constexpr std::array<MimeRow, 15> kMimeTypes{{
    {".html", "text/html; charset=utf-8"},
    {".js", "application/javascript"},
    {".wasm", "application/wasm"},
    {".css", "text/css"},
    {".png", "image/png"},
    {".jpg", "image/jpeg"},
    {".jpeg", "image/jpeg"},
    {".svg", "image/svg+xml"},
    {".json", "application/json"},
    {".gif", "image/gif"},
    {".mp4", "video/mp4"},
    {".ttf", "font/ttf"},
    {".woff", "font/woff"},
    {".woff2", "font/woff2"},
    {".ico", "image/x-icon"},
}};
constexpr const char* kUnknownMimeType = "application/octet-stream";

struct IconRow {
    // A row with fewer than five endings leaves the remaining slots null, so a reader of this
    // array must test for null before using one.
    const char* endings[5];
    const char* icon;
};

// Tested in order, each ending anywhere in the path (".json" files get the script icon too).
constexpr std::array<IconRow, 4> kFileIcons{{
    {{".wasm"}, "⚡"},
    {{".js"}, "📜"},
    {{".png", ".jpg", ".jpeg", ".svg", ".webp"}, "🖼️"},
    {{".ttf", ".woff", ".woff2"}, "🔤"},
}};
constexpr const char* kPlainFileIcon = "📄";

constexpr const char* kLogPrefix = "  \033[90m[";
constexpr const char* kLogPrefixEnd = "]\033[0m ";
constexpr const char* kNotFoundBody = "404 - பக்கம் காணவில்லை";
constexpr const char* kForbiddenBody = "403 - அனுமதி இல்லை";
constexpr const char* kSourceMapMark = ".map";

constexpr std::uint64_t kKiB = 1024;
constexpr std::uint64_t kMiB = 1024 * 1024;

// The length test comes first because the subtraction is unsigned and would wrap for a text
// shorter than the ending.
bool endsWith(std::string const& text, std::string_view ending) {
    return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// Returns -1 for anything that is not a hexadecimal digit, so urlDecode can tell a bad escape from
// the digit 0.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string lowered(std::string_view text) {
    std::string result(text);
    // std::tolower is undefined for negative values other than EOF, and a char of a UTF-8 text may
    // be negative, hence the cast.
    for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

// The result is a view into the caller's text. A trailing carriage return goes too, because
// hostHeader splits lines at the line feed alone.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

std::string logPrefix(std::string const& timestamp) { return kLogPrefix + timestamp + kLogPrefixEnd; }

// Takes an unsigned byte so that the bytes of UTF-8 letters, 0x80 and above, do not count as
// control bytes.
bool isControlByte(unsigned char c) { return c < 0x20 || c == 0x7f; }

}  // namespace

// The comparison covers the whole string, so the query must be cut off first: "/index.js?v=2"
// would come out as an asset.
Route routeFor(std::string const& path) {
    for (RouteRow const& row : kRoutes) {
        if (path == row.path) return row.route;
    }
    return Route::Asset;
}

// Takes what stands between the first two blanks of the request line, still encoded and with its
// query: "GET /a%20b?x=1 HTTP/1.1" gives "/a%20b?x=1". Fewer than two blanks give nothing.
std::optional<std::string> requestTarget(std::string_view request) {
    // Everything from the first NUL byte on is ignored; without one, find returns npos and substr
    // keeps the whole text.
    request = request.substr(0, request.find('\0'));
    // Only the request line: a blank in a header line makes no path.
    request = request.substr(0, request.find('\n'));
    std::size_t const first = request.find(' ');
    if (first == std::string_view::npos) return std::nullopt;
    std::size_t const second = request.find(' ', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    return std::string(request.substr(first + 1, second - first - 1));
}

// Starts after the first line feed, which skips the request line. Names match in any case, the
// first matching line wins, and its value is returned trimmed but otherwise as sent, port
// included.
std::optional<std::string> hostHeader(std::string_view request) {
    std::size_t lineStart = request.find('\n');
    while (lineStart != std::string_view::npos) {
        ++lineStart;
        std::size_t const lineEnd = request.find('\n', lineStart);
        std::string_view line = request.substr(lineStart, lineEnd == std::string_view::npos ? std::string_view::npos : lineEnd - lineStart);
        std::size_t const colon = line.find(':');
        if (colon != std::string_view::npos && lowered(trimmed(line.substr(0, colon))) == "host") {
            return std::string(trimmed(line.substr(colon + 1)));
        }
        // On the last line lineEnd is npos, which ends the loop.
        lineStart = lineEnd;
    }
    return std::nullopt;
}

// The port is required and the whole value must match: for port 8080, "LocalHost:8080" passes,
// while "localhost" and "localhost:80" do not.
bool isAllowedHost(std::string const& host, int port) {
    std::string const portText = ":" + std::to_string(port);
    std::string const name = lowered(host);
    for (const char* loopback : {"localhost", "127.0.0.1", "[::1]"}) {
        if (name == loopback + portText) return true;
    }
    return false;
}

// Decodes in a single pass, so "%252e" becomes "%2e" and not a dot. A percent sign without two
// hexadecimal digits after it is copied as it stands, and so is a plus sign. The result may hold
// any byte, including NUL.
std::string urlDecode(std::string const& text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            int const high = hexValue(text[i + 1]);
            int const low = hexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                result.push_back(static_cast<char>(high * 16 + low));
                // Skips the two digits; the loop's own increment steps past the percent sign.
                i += 2;
                continue;
            }
        }
        result.push_back(text[i]);
    }
    return result;
}

// The query is cut before decoding, so an encoded question mark stays part of the path:
// "/a%3Fb?x=1" gives "/a?b".
std::string requestPath(std::string const& rawTarget) { return urlDecode(rawTarget.substr(0, rawTarget.find('?'))); }

// Looks for a component that is exactly "..", so "/a..b" is accepted and "/a/.." is not. It needs
// the decoded path, since "%2e%2e" does not match here.
bool hasParentComponent(std::string const& path) {
    std::size_t start = 0;
    // The bound includes the size so that the component after a final slash is looked at; start
    // then becomes size + 1 and the loop ends.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0) return true;
        start = end + 1;
    }
    return false;
}

bool hasControlByte(std::string const& path) {
    for (char c : path) {
        if (isControlByte(static_cast<unsigned char>(c))) return true;
    }
    return false;
}

// Each control byte becomes one question mark. A decoded "%1B" or "%0A" would otherwise reach the
// terminal as an escape or a line break in the middle of a log line.
std::string printablePath(std::string const& path) {
    std::string result = path;
    for (char& c : result) {
        if (isControlByte(static_cast<unsigned char>(c))) c = '?';
    }
    return result;
}

// The match is case-sensitive: "/a.PNG" gets the fallback type.
std::string getMimeType(std::string const& path) {
    for (MimeRow const& row : kMimeTypes) {
        if (endsWith(path, row.ending)) return row.type;
    }
    return kUnknownMimeType;
}

// Ends with the blank line that closes the headers, so the caller must send exactly contentLength
// bytes of body next.
std::string okHead(std::string const& contentType, std::uint64_t contentLength) {
    return "HTTP/1.1 200 OK\r\nContent-Type: " + contentType + "\r\nContent-Length: " + std::to_string(contentLength) +
           "\r\nConnection: close\r\n\r\n";
}

// The worker activates without waiting and takes control of open pages. It has no fetch handler,
// so it answers no requests itself.
const char* const kServiceWorkerStub =
    "self.addEventListener('install', () => self.skipWaiting()); "
    "self.addEventListener('activate', () => self.clients.claim());";

const char* const kNoContentAnswer = "HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n";

std::string notFoundAnswer() {
    std::string const body = kNotFoundBody;
    // Content-Length counts bytes, and size() gives just that; the Tamil letters take several
    // bytes each in UTF-8.
    return "HTTP/1.1 404 Not Found\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::string forbiddenHostAnswer() {
    std::string const body = kForbiddenBody;
    return "HTTP/1.1 403 Forbidden\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" +
           body;
}

std::string pageLogLine(std::string const& timestamp, std::string const& path) {
    return logPrefix(timestamp) + "🌐 \033[1;37m" + printablePath(path) +
           "\033[0m  \033[1;32m200 OK (முகப்புப் பக்கம்)\033[0m\n";
}

std::string fileLogLine(std::string const& timestamp, std::string const& path, std::uint64_t size) {
    // No blank before the size: fileSizeText brings its own, or is empty for small files.
    return logPrefix(timestamp) + fileLogIcon(path) + " \033[1;37m" + printablePath(path) + "\033[0m" +
           fileSizeText(size) + "  \033[1;32m200 OK\033[0m\n";
}

std::string notFoundLogLine(std::string const& timestamp, std::string const& path) {
    return logPrefix(timestamp) + "❌ \033[1;37m" + printablePath(path) + "\033[0m  \033[1;31m404 Not Found\033[0m\n";
}

// False when the mark stands anywhere in the path, as in "/index.js.map", which keeps requests for
// source maps out of the log.
bool logsNotFound(std::string const& path) { return path.find(kSourceMapMark) == std::string::npos; }

std::string fileLogIcon(std::string const& path) {
    for (IconRow const& row : kFileIcons) {
        for (const char* ending : row.endings) {
            if (ending != nullptr && path.find(ending) != std::string::npos) return row.icon;
        }
    }
    return kPlainFileIcon;
}

// Below 1024 bytes nothing is shown. Kilobytes are cut to whole numbers, megabytes rounded to one
// decimal: 1536 gives " (1 KB)" and 1572864 gives " (1.5 MB)".
std::string fileSizeText(std::uint64_t size) {
    if (size < kKiB) return "";
    if (size < kMiB) return " (" + std::to_string(size / kKiB) + " KB)";
    // Large enough for any 64-bit size, whose megabytes take at most 14 digits, a point and one
    // decimal.
    char megabytes[32];
    std::snprintf(megabytes, sizeof megabytes, "%.1f", static_cast<double>(size) / static_cast<double>(kMiB));
    return std::string(" (") + megabytes + " MB)";
}
