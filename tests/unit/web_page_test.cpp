// The web page: the embedded template, header properties, placeholders, escaping, icon, Firebase and live reload.
#include <gtest/gtest.h>

#include <sstream>

#include "driver/web/page_assembly.h"
#include "parser_test_support.h"
#include "web_test_support.h"

namespace {

using parser_test::parseText;
using web_test::WorkFolder;
using web_test::writeFile;

// Checks how a web page is put together from a template and the header properties of a parsed
// program. webApp writes the program's source, pageOf parses it, derives the page values and fills
// the embedded template with them, and the tests search the resulting text. Tests about single
// values, warnings or icons call pageValuesFor, fillPage or iconReferenceFor directly. The icon
// test alone changes the working folder, through a WorkFolder that restores it at the end.
std::string webApp(std::string const& headerProperties, std::string const& before = "") {
    return "வலைதளம் அ(\n" + before + "    தலைமை(" + headerProperties +
           ")\n    குமரி()\n    வரையறை(\n        எண் = 1\n    )\n)\n";
}

// The page of a program with the embedded template, as the build fills it.
std::string pageOf(std::string const& source, int version = 2) {
    auto parsed = parseText(source);
    // The warnings are collected here and dropped, so a test that checks them has to call
    // pageValuesFor with a stream of its own.
    std::ostringstream warnings;
    return fillPage(get_embedded_template_html(), pageValuesFor(parsed.program, ".", "", version, warnings));
}

bool contains(std::string const& text, std::string const& part) { return text.find(part) != std::string::npos; }

// Counts matches that do not overlap, since each search resumes behind the last match: "aa" is
// found once in "aaa". The part must not be empty, or the search would never advance.
size_t countOf(std::string const& text, std::string const& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

TEST(WebPageTemplate, IsTheFixedTextWithEachPlaceholderOnce) {
    std::string const page = get_embedded_template_html();
    // The size is in bytes, and a Tamil code point in a placeholder takes three of them in UTF-8.
    // A change to the template's length has to be repeated here.
    EXPECT_EQ(page.size(), 3172u);
    // With a start of 0, rfind can match only at the very beginning, so this is a prefix test.
    EXPECT_EQ(page.rfind("<!doctype html>", 0), 0u);
    EXPECT_EQ(page.substr(page.size() - 7), "</html>");
    EXPECT_EQ(countOf(page, "\n"), 115u);
    // fillPage replaces only the first title placeholder, so a second one in the template would
    // stay visible in the page.
    for (const char* once : {"{{{ இணைய_தலைப்பு }}}", "{{{ சின்னம் }}}", "{{{ பின்னணி_நிறம் }}}", "{{{ SCRIPT }}}",
                             "</head>", "</body>"}) {
        EXPECT_EQ(countOf(page, once), 1u) << once;
    }
    EXPECT_TRUE(contains(page, "\n    {{{ SCRIPT }}} \n"));
}

TEST(WebPage, EmptyHeaderGivesTheDefaults) {
    std::string const page = pageOf(webApp(""));
    EXPECT_TRUE(contains(page, "<title>இர்வம் தளம்</title>"));
    EXPECT_TRUE(contains(page, "href=\"file-icon.png\""));
    EXPECT_TRUE(contains(page, "--app-bg: #ffffff;"));
    EXPECT_TRUE(contains(page, "\n    <script async type=\"text/javascript\" src=\"index.js\"></script> \n"));
    // The 2 is pageOf's default version; this line and the live-reload check below depend on it.
    EXPECT_TRUE(contains(page, "let currentVersion = 2;"));
    EXPECT_FALSE(contains(page, "Firebase"));
    // The live-reload script stands right before the closing body tag.
    EXPECT_TRUE(contains(page, liveReloadScript(2) + "</body></html>"));
}

TEST(WebPage, TitleIsEscapedAndTheBackgroundMustBeACssColour) {
    // The background begins with a valid colour name but would close the style rule and open
    // another, so the whole text is refused and the default stays.
    std::string const page = pageOf(webApp("இணைய_தலைப்பு: \"அ</title><script>x\", பின்னணி: \"red;}body{x\""));
    EXPECT_TRUE(contains(page, "<title>அ&lt;/title&gt;&lt;script&gt;x</title>"));
    EXPECT_TRUE(contains(page, "--app-bg: #ffffff;"));
    EXPECT_TRUE(contains(pageOf(webApp("பின்னணி: \"#1a2B3c\"")), "--app-bg: #1a2B3c;"));
}

// The page is painted by the colour table's answer, the one the default text colours follow: our own names, the
// browser's names in any case, hex and rgb(); a text that names no colour leaves the page white with a warning.
TEST(WebPage, TheBackgroundIsTheColourTablesAnswer) {
    struct Case {
        const char* written;
        const char* painted;
        bool warned;
    };
    // Our own names come out as rgba(), while a CSS text passes through exactly as written, with
    // its case and blanks. The seventh word differs from the first by one letter: a near miss is
    // not corrected but turns the page white.
    for (Case const& c : {Case{"நீலம்", "rgba(0,0,255,1)", false}, Case{"ஆரஞ்சு", "rgba(255,164,0,1)", false},
                          Case{"navy", "navy", false}, Case{"Navy", "Navy", false}, Case{"#1a2B3c", "#1a2B3c", false},
                          Case{"rgb(1, 2, 3)", "rgb(1, 2, 3)", false}, Case{"நீளம்", "#ffffff", true},
                          Case{"blah", "#ffffff", true}, Case{"#12345", "#ffffff", true}}) {
        auto parsed = parseText(webApp(std::string("பின்னணி: \"") + c.written + "\""));
        // A fresh stream for each case, so that a warning counts only for the colour that caused
        // it.
        std::ostringstream warnings;
        PageValues values = pageValuesFor(parsed.program, ".", "", 1, warnings);
        EXPECT_EQ(values.background, c.painted) << c.written;
        EXPECT_EQ(!warnings.str().empty(), c.warned) << c.written << ": " << warnings.str();
    }
}

TEST(WebPage, CssColoursAreRecognised) {
    // Hex colours have 3, 4, 6 or 8 digits, the last digit or pair of the even forms 4 and 8 being
    // the alpha.
    for (const char* colour : {"#fff", "#ffff", "#00ff00", "#00ff0080", "red", "rgb(1, 2, 3)", "rgba(1,2,3,0.5)",
                               "rgb(10%, 20%, 30%)"}) {
        EXPECT_TRUE(isCssColour(colour)) << colour;
    }
    // A text that starts as a valid colour and goes on, such as "red;", is refused as a whole. The
    // Tamil name is refused too: only the colour table turns such names into CSS.
    for (const char* notColour : {"", "#", "#ggg", "#12345", "red;", "url(x)", "rgb()", "rgb(1,2,3", "சிவப்பு",
                                  "rgb(1,2,3);x", "expression(alert(1))"}) {
        EXPECT_FALSE(isCssColour(notColour)) << notColour;
    }
}

TEST(WebPage, Base64FollowsRfc4648) {
    struct Case {
        const char* bytes;
        const char* encoded;
    };
    // The lengths run from 0 to 6 bytes to meet each padding: one byte left over gives "==", two
    // give "=", none gives no padding.
    for (Case const& c : {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"},
                          Case{"foob", "Zm9vYg=="}, Case{"fooba", "Zm9vYmE="}, Case{"foobar", "Zm9vYmFy"}}) {
        std::string const text = c.bytes;
        EXPECT_EQ(base64_encode_logo({text.begin(), text.end()}), c.encoded) << c.bytes;
    }
    // The bits regroup as 111110 111111 111110 111111, that is 62, 63, 62, 63, which reaches the
    // last two characters of the alphabet.
    EXPECT_EQ(base64_encode_logo({0xfb, 0xff, 0xbf}), "+/+/");
}

TEST(WebPage, PlaceholdersOfAReplacementTemplate) {
    PageValues values;
    values.title = "T";
    values.iconReference = "file-icon.png";
    // The value is the placeholder's own text: a replacement that searched what it had just
    // inserted would find it again without end.
    values.background = "{{{ பின்னணி_நிறம் }}}";
    values.version = 7;
    std::string const page =
        fillPage("{{{ இணைய_தலைப்பு }}}{{{ இணைய_தலைப்பு }}}|{{{ பின்னணி_நிறம் }}}|{{{ பின்னணி_நிறம் }}}", values);
    // Only the first title; every background once, and the inserted value is not replaced again.
    EXPECT_EQ(page, "T{{{ இணைய_தலைப்பு }}}|{{{ பின்னணி_நிறம் }}}|{{{ பின்னணி_நிறம் }}}");
    // No script placeholder and no closing body tag: no script tag and no polling.
    EXPECT_EQ(fillPage("<html></html>", values), "<html></html>");
    // Without a script placeholder, the script tag goes in before the closing body tag, ahead of
    // the live-reload script.
    EXPECT_EQ(fillPage("<body></body>", values),
              "<body><script async type=\"text/javascript\" src=\"index.js\"></script>\n" + liveReloadScript(7) +
                  "</body>");
}

TEST(WebPage, IconBecomesADataUriOnlyWhenItIsUsable) {
    WorkFolder work;
    writeFile("logo.svg", "<svg/>");
    writeFile("LOGO.SVG", "abc");
    writeFile("x.jpeg", "");
    writeFile("big.png", std::string(kMaxIconBytes + 1, 'x'));
    std::string const outside = work.outside("elsewhere");
    writeFile(outside + "/secret.png", "s");
    // The link lies inside the source folder but its target does not, so a check of the link's own
    // path would let it pass.
    web_test::fs::create_symlink(outside + "/secret.png", "linked.png");
    std::ostringstream warnings;
    EXPECT_EQ(iconReferenceFor("logo.svg", ".", "", warnings), "data:image/svg+xml;base64,PHN2Zy8+");
    // The extension is compared with its case, so ".SVG" is not taken for SVG and gets the PNG
    // type.
    EXPECT_EQ(iconReferenceFor("LOGO.SVG", ".", "", warnings), "data:image/png;base64,YWJj");
    EXPECT_EQ(iconReferenceFor("x.jpeg", ".", "", warnings), "data:image/jpeg;base64,");
    EXPECT_EQ(iconReferenceFor("/logo.svg", ".", "", warnings), "data:image/svg+xml;base64,PHN2Zy8+");
    // A missing icon falls back silently, as the empty stream below shows, whereas the refused
    // ones further down must each warn.
    EXPECT_EQ(iconReferenceFor("missing.png", ".", "", warnings), "file-icon.png");
    EXPECT_EQ(warnings.str(), "");
    for (std::string const& refused :
         {std::string("big.png"), outside + "/secret.png", std::string("../elsewhere/secret.png"),
          std::string("linked.png")}) {
        std::ostringstream refusal;
        EXPECT_EQ(iconReferenceFor(refused, ".", "", refusal), "file-icon.png") << refused;
        EXPECT_NE(refusal.str(), "") << refused;
    }
}

TEST(WebPage, FirebaseBlockTakesTheSnakeKeyFirstAndEscapesValues) {
    std::string const database =
        "    தரவுத்தளமேலாண்மை(பயர்பேசு_அமைப்பு(api_key: \"\", apiKey: \"k'</script>\\x\", project_id: \"p\", "
        "projectId: \"q\", app_id: 5))\n";
    std::string const page = pageOf(webApp("", database));
    // The quote and the backslash get a backslash before them, and "</" becomes "<\/", so the
    // value ends neither the string nor the script element.
    EXPECT_TRUE(contains(page, "        apiKey: 'k\\'<\\/script>\\\\x',\n")) << page;
    EXPECT_TRUE(contains(page, "        projectId: 'p',\n"));
    // The app_id is the number 5, not a text, and so comes out empty.
    EXPECT_TRUE(contains(page, "        appId: ''\n      };\n"));
    EXPECT_TRUE(contains(page, "firebase-database-compat.js\"></script>\n"));
    EXPECT_TRUE(contains(page, "    </script>\n</head>"));
    // Success is announced only when the SDK gave a database.
    EXPECT_TRUE(contains(page, "if (window.db) { console.log('🔥 Firebase Database connected successfully:'"));
    EXPECT_EQ(countOf(page, "Firebase SDK Automatic Injection"), 1u);
}

TEST(WebPage, HeaderPropertyComesFromTheFirstWebAppThatGivesIt) {
    // The first app gives only a background and the second only a title, so the search must go on
    // past an app that lacks the property.
    auto parsed = parseText(webApp("பின்னணி: \"#123456\"") + webApp("இணைய_தலைப்பு: \"இரண்டாம்\""));
    EXPECT_EQ(extractHeaderProperty(parsed.program, "பின்னணி"), "#123456");
    EXPECT_EQ(extractHeaderProperty(parsed.program, "இணைய_தலைப்பு"), "இரண்டாம்");
    EXPECT_EQ(extractHeaderProperty(parsed.program, "சின்னம்"), "");
}

}  // namespace
