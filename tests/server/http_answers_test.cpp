// The server's protocol texts: decoding, MIME types, routes, hosts and log-line pieces.
#include "driver/server/http_answers.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// A "%" and two hex digits become one byte; anything else stays as it came, so a broken escape is
// neither an error nor dropped.
TEST(UrlDecode, DecodesPercentOnlyAndKeepsBrokenEscapes) {
    // In "/%4%41" the "%4%" is no escape, so "%4" is kept and reading goes on at the next "%",
    // which gives "A": "/%4A". That result is not decoded a second time. "%2e%2E" shows that ".."
    // can appear only after decoding, so a check for parent components has to look at the decoded
    // path.
    Pairs const cases{
        {"/my%20logo.png", "/my logo.png"},
        {"/a+b.png", "/a+b.png"},  // "+" is a space only in form data, never in a path
        {"/%zz.png", "/%zz.png"},
        {"/x%4", "/x%4"},
        {"/x%", "/x%"},
        {"/%2e%2E/secret", "/../secret"},
        {"/%E0%AE%85", "/அ"},
        {"/%4%41", "/%4A"},
    };
    for (auto const& [raw, decoded] : cases) EXPECT_EQ(urlDecode(raw), decoded) << raw;
}

// The query is cut at a literal "?", and only then is the path decoded. In the other order
// "/what%3Fnot.png" would lose its end and become "/what".
TEST(RequestPath, SplitsTheQueryBeforeDecoding) {
    EXPECT_EQ(requestPath("/?reload=1"), "/");
    EXPECT_EQ(requestPath("/index.html?a=%3F"), "/index.html");
    EXPECT_EQ(requestPath("/what%3Fnot.png"), "/what?not.png");
}

TEST(RequestTarget, NeedsTwoBlanksAndStopsAtNul) {
    EXPECT_EQ(requestTarget("GET /sw.js HTTP/1.1\r\n\r\n"), "/sw.js");
    // The method is not looked at: the target is simply what stands between the first two blanks.
    EXPECT_EQ(requestTarget("BREW /x y"), "/x");
    EXPECT_EQ(requestTarget("GET /"), std::nullopt);
    EXPECT_EQ(requestTarget(""), std::nullopt);
    EXPECT_EQ(requestTarget("GET"), std::nullopt);
    // The second blank here comes after "Host:", in the next line, so the search must end with the
    // request line.
    EXPECT_EQ(requestTarget("GET /\r\nHost: x\r\n\r\n"), std::nullopt);
    // The explicit length of 17 keeps the NUL in the string; a plain literal would end at "/a" and
    // test only a missing blank.
    EXPECT_EQ(requestTarget(std::string("GET /a\0b HTTP/1.1", 17)), std::nullopt);
}

// Blanks around the value are trimmed, but the header name must match as a whole: "X-Host" merely
// ends in it and does not count.
TEST(HostHeader, FindsTheHeaderWhateverItsCase) {
    EXPECT_EQ(hostHeader("GET / HTTP/1.1\r\nAccept: */*\r\nhOsT:  localhost:7000 \r\n\r\n"), "localhost:7000");
    EXPECT_EQ(hostHeader("GET / HTTP/1.1\r\nX-Host: a\r\n\r\n"), std::nullopt);
    EXPECT_EQ(hostHeader("GET / HTTP/1.1\r\n\r\n"), std::nullopt);
}

TEST(AllowedHost, OnlyLoopbackNamesWithTheBoundPort) {
    for (std::string const host : {"localhost:7000", "LocalHost:7000", "127.0.0.1:7000", "[::1]:7000"}) {
        EXPECT_TRUE(isAllowedHost(host, 7000)) << host;
    }
    for (std::string const host : {"localhost", "localhost:7001", "evil.example:7000", "127.0.0.2:7000",
                                   "localhost.evil.example:7000", "[::1]", "127.0.0.1:70000", ""}) {
        EXPECT_FALSE(isAllowedHost(host, 7000)) << host;
    }
}

TEST(PathChecks, ParentComponentsAndControlBytes) {
    EXPECT_TRUE(hasParentComponent("/../x"));
    EXPECT_TRUE(hasParentComponent("/a/.."));
    // Two dots count only as a complete component between slashes; within a longer name they are
    // ordinary characters.
    EXPECT_FALSE(hasParentComponent("/a..b/..c/x.."));
    EXPECT_TRUE(hasControlByte(std::string("/a\0b", 4)));
    EXPECT_TRUE(hasControlByte("/a\x1b[2J"));
    EXPECT_TRUE(hasControlByte("/a\x7f"));
    // Bytes of UTF-8 text are above 0x7f and must pass, even where char is signed and they compare
    // as negative.
    EXPECT_FALSE(hasControlByte("/அ b+c.png"));
    // One "?" replaces one control byte, here ESC and the newline, while the printable rest "[2J"
    // stays.
    EXPECT_EQ(printablePath("/a\x1b[2J\n"), "/a?[2J?");
}

// Paths are compared whole and with their case, so "/Index.js" and "/sw.js/" fall through to the
// asset search.
TEST(Routes, ExactPathsInTheirOrder) {
    std::vector<std::pair<std::string, Route>> const cases{
        {"/flutter_service_worker.js", Route::ServiceWorkerStub}, {"/service-worker.js", Route::ServiceWorkerStub},
        {"/sw.js", Route::ServiceWorkerStub},   {"/favicon.ico", Route::NoContent},
        {"/file-icon.png", Route::NoContent},   {"/version", Route::Version},
        {"/", Route::Page},                     {"/index.html", Route::Page},
        {"/index.js", Route::SiteFile},         {"/index.wasm", Route::SiteFile},
        {"/index.data", Route::SiteFile},       {"/Index.js", Route::Asset},
        {"/sw.js/", Route::Asset},              {"/logo.png", Route::Asset},
    };
    for (auto const& [path, route] : cases) EXPECT_EQ(routeFor(path), route) << path;
}

// The type depends on the end of the path, so "a.woff2" is not taken for woff nor "a.json" for js.
// Upper-case or absent endings get the general binary type.
TEST(MimeType, FirstMatchingEndingDecides) {
    Pairs const cases{
        {"a.html", "text/html; charset=utf-8"}, {"a.js", "application/javascript"}, {"a.wasm", "application/wasm"},
        {"a.css", "text/css"},                  {"a.png", "image/png"},               {"a.jpg", "image/jpeg"},
        {"a.jpeg", "image/jpeg"},               {"a.svg", "image/svg+xml"},           {"a.json", "application/json"},
        {"a.gif", "image/gif"},                 {"a.mp4", "video/mp4"},               {"a.ttf", "font/ttf"},
        {"a.woff", "font/woff"},                {"a.woff2", "font/woff2"},            {"a.ico", "image/x-icon"},
        {"a.webp", "application/octet-stream"}, {"A.PNG", "application/octet-stream"}, {"a", "application/octet-stream"},
    };
    for (auto const& [path, type] : cases) EXPECT_EQ(getMimeType(path), type) << path;
}

// Unlike the MIME type, the icon comes from a match anywhere in the path: "/a.js.png" gets the
// script icon because ".js" is found before ".png" is considered.
TEST(FileLogIcon, TextAnywhereInThePath) {
    Pairs const cases{
        {"/index.wasm", "⚡"}, {"/data.json", "📜"},     {"/a.js.png", "📜"}, {"/pic.webp", "🖼️"},
        {"/p.jpeg", "🖼️"},    {"/fonts/a.woff2", "🔤"}, {"/x.ttf", "🔤"},    {"/index.data", "📄"},
    };
    for (auto const& [path, icon] : cases) EXPECT_EQ(fileLogIcon(path), icon) << path;
}

TEST(FileSizeText, BytesKilobytesMegabytes) {
    // Kilobytes are cut, not rounded: 1048575 / 1024 is just under 1024 and prints 1023. One byte
    // more switches to megabytes with one decimal, and 1572864 / 1048576 gives 1.5.
    std::vector<std::pair<std::uint64_t, std::string>> const cases{
        {0, ""},          {1023, ""},           {1024, " (1 KB)"}, {1048575, " (1023 KB)"},
        {1048576, " (1.0 MB)"}, {1572864, " (1.5 MB)"},
    };
    for (auto const& [size, text] : cases) EXPECT_EQ(fileSizeText(size), text) << size;
}

TEST(Answers, FixedTextsByteForByte) {
    EXPECT_EQ(std::string(kServiceWorkerStub).size(), 122u);
    // Content-Length counts UTF-8 bytes: 15 Tamil code points of 3 bytes and 7 ASCII characters
    // make 52.
    EXPECT_EQ(notFoundAnswer(), "HTTP/1.1 404 Not Found\r\nContent-Length: 52\r\n\r\n404 - பக்கம் காணவில்லை");
    EXPECT_EQ(okHead("text/plain", 3),
              "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 3\r\nConnection: close\r\n\r\n");
}

TEST(LogLines, EachPieceInPlace) {
    EXPECT_EQ(pageLogLine("09:05:03", "/"),
              "  \033[90m[09:05:03]\033[0m 🌐 \033[1;37m/\033[0m  \033[1;32m200 OK (முகப்புப் பக்கம்)\033[0m\n");
    // The size text brings its own leading blank, so a file under 1024 bytes leaves no gap after
    // the path.
    EXPECT_EQ(fileLogLine("09:05:03", "/index.wasm", 2048),
              "  \033[90m[09:05:03]\033[0m ⚡ \033[1;37m/index.wasm\033[0m (2 KB)  \033[1;32m200 OK\033[0m\n");
    // The path goes through the same replacement as printablePath, so the colour codes are the
    // only escape sequences in the line.
    EXPECT_EQ(notFoundLogLine("23:59:59", "/x\x1b"),
              "  \033[90m[23:59:59]\033[0m ❌ \033[1;37m/x?\033[0m  \033[1;31m404 Not Found\033[0m\n");
    EXPECT_FALSE(logsNotFound("/index.js.map"));
    EXPECT_TRUE(logsNotFound("/missing.png"));
}

}  // namespace
