// The site's single page: header properties, the template with its placeholders filled, Firebase and live reload.
#include "driver/web/page_assembly.h"

#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>
#include <system_error>

#include "driver/colours.h"
#include "driver/web/asset_search.h"
#include "parser/ast.h"
#include "parser/ast_widgets.h"
#include "parser/header_keys.h"
#include "runtime/web/colour_table.h"

namespace {

// Builds the text of the site's one HTML page. pageValuesFor reads the header properties and the
// Firebase settings from the parsed program and turns them into finished page text: escaped,
// checked or replaced by a default. chooseTemplate supplies the template, and fillPage puts the
// values into it along with the script tag and the reload script. fillPage inserts what it is
// given unchanged, so escaping and checking have to be finished before a value is stored in
// PageValues.
constexpr char kTitlePlaceholder[] = "{{{ இணைய_தலைப்பு }}}";
constexpr char kIconPlaceholder[] = "{{{ சின்னம் }}}";
constexpr char kBackgroundPlaceholder[] = "{{{ பின்னணி_நிறம் }}}";
constexpr char kScriptPlaceholder[] = "{{{ SCRIPT }}}";
constexpr char kScriptTag[] = "<script async type=\"text/javascript\" src=\"index.js\"></script>";
constexpr char kDefaultTitle[] = "இர்வம் தளம்";
constexpr char kDefaultIcon[] = "file-icon.png";
constexpr char kDefaultBackground[] = "#ffffff";
// Both SDK scripts come from this one folder, which keeps the app and database parts at the same
// release. The block needs the compat builds because they define the global firebase object.
constexpr char kFirebaseSdk[] = "https://www.gstatic.com/firebasejs/10.0.0/";

// A page without the placeholder stays as it is, so a template may leave one out.
void replaceFirst(std::string& page, std::string const& placeholder, std::string const& value) {
    if (size_t const at = page.find(placeholder); at != std::string::npos) page.replace(at, placeholder.size(), value);
}

// The text lands directly before the anchor, so of two insertions at the same anchor the later one
// stands nearer to it. Without the anchor nothing is inserted.
void insertBeforeFirst(std::string& page, std::string const& anchor, std::string const& text) {
    if (size_t const at = page.find(anchor); at != std::string::npos) page.insert(at, text);
}

bool endsWith(std::string const& text, std::string const& ending) {
    return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// Judged by the ending alone, not by the content; any other ending, or none, is declared as PNG.
std::string iconMimeType(std::string const& name) {
    if (endsWith(name, ".svg")) return "image/svg+xml";
    if (endsWith(name, ".jpg") || endsWith(name, ".jpeg")) return "image/jpeg";
    return "image/png";
}

// True for empty text; isCssColour checks the length first. The bytes are unsigned because
// isxdigit is undefined for negative values.
bool isHexDigits(std::string const& text) {
    for (unsigned char c : text) {
        if (!std::isxdigit(c)) return false;
    }
    return true;
}

bool isAsciiWord(std::string const& text) {
    if (text.empty()) return false;
    for (unsigned char c : text) {
        if (!std::isalpha(c)) return false;
    }
    return true;
}

// rgb( or rgba( with numbers, commas, blanks, dots and percent signs only.
bool isRgbFunction(std::string const& text) {
    for (std::string const& opening : {std::string("rgb("), std::string("rgba(")}) {
        // The bracket is part of the opening, so "rgba(" text does not match "rgb(" and goes on to
        // the second round. back() needs text that is not empty, which isCssColour has made sure
        // of.
        if (text.compare(0, opening.size(), opening) != 0 || text.back() != ')') continue;
        // The closing bracket lies after the opening, so the length cannot go below zero:
        // "rgb(255, 0, 0)" has 14 characters, less 4 and 1 leaves the 9 of "255, 0, 0". For
        // "rgb()" nothing is left, and the missing digit makes the answer false.
        std::string const inside = text.substr(opening.size(), text.size() - opening.size() - 1);
        bool hasDigit = false;
        bool onlyNumbers = true;
        for (unsigned char c : inside) {
            hasDigit = hasDigit || std::isdigit(c);
            if (!std::isdigit(c) && c != ',' && c != ' ' && c != '.' && c != '%') onlyNumbers = false;
        }
        return hasDigit && onlyNumbers;
    }
    return false;
}

// The text of a string literal under key, "" for anything else.
std::string configText(PropertyMap const& config, std::string const& key) {
    auto const entry = config.find(key);
    if (entry == config.end()) return "";
    auto const* literal = as<StringLiteral>(entry->second.get());
    return literal ? literal->value : "";
}

// field is the name written into the script's config object; the other two are the spellings
// accepted as keys in the source.
struct FirebaseSetting {
    const char* field;
    const char* snakeKey;
    const char* camelKey;
};
// The count must match the rows: too many do not compile, and too few leave null pointers from
// which configText's key would be built.
constexpr std::array<FirebaseSetting, 7> kFirebaseSettings = {{
    {"apiKey", "api_key", "apiKey"},
    {"authDomain", "auth_domain", "authDomain"},
    {"databaseURL", "database_url", "databaseURL"},
    {"projectId", "project_id", "projectId"},
    {"storageBucket", "storage_bucket", "storageBucket"},
    {"messagingSenderId", "messaging_sender_id", "messagingSenderId"},
    {"appId", "app_id", "appId"},
}};

std::string firebaseBlockFrom(PropertyMap const& config) {
    std::string block = "\n    <!-- Firebase SDK Automatic Injection -->\n";
    block += std::string("    <script src=\"") + kFirebaseSdk + "firebase-app-compat.js\"></script>\n";
    block += std::string("    <script src=\"") + kFirebaseSdk + "firebase-database-compat.js\"></script>\n";
    block += "    <script>\n      var fbCfg = {\n";
    for (size_t i = 0; i < kFirebaseSettings.size(); ++i) {
        FirebaseSetting const& setting = kFirebaseSettings[i];
        // The snake_case key wins when both are set. With neither, or with a value that is not a
        // string literal, the field is still written, as ''.
        std::string value = configText(config, setting.snakeKey);
        if (value.empty()) value = configText(config, setting.camelKey);
        block += std::string("        ") + setting.field + ": '" + escapeJsString(value) + "'" +
                 (i + 1 < kFirebaseSettings.size() ? "," : "") + "\n";
    }
    block += "      };\n";
    // Both checks use typeof because naming an undeclared firebase would throw when the SDK did
    // not load. The apps.length test avoids initialising the default app twice.
    block += "      if (typeof firebase !== 'undefined' && !firebase.apps.length) { firebase.initializeApp(fbCfg); }\n";
    block += "      window.db = (typeof firebase !== 'undefined') ? firebase.database() : undefined;\n";
    // Success is claimed only when the SDK really loaded.
    block += "      if (window.db) { console.log('🔥 Firebase Database connected successfully:', window.db); }\n";
    block += "      else { console.warn('Firebase SDK did not load: window.db is undefined'); }\n";
    block += "    </script>\n";
    return block;
}

}  // namespace

// Made at build time from page_template.html.
std::string_view embeddedTemplateText();

std::string get_embedded_template_html() { return std::string(embeddedTemplateText()); }

// The first web application whose header holds a string literal or a colour under key decides,
// even if the literal is empty. A value of another kind does not end the search; the next
// application is tried.
std::string extractHeaderProperty(Program const& program, std::string key) {
    for (auto const& statement : program.statements) {
        auto const* app = as<WebAppNode>(statement.get());
        auto const* header = app ? as<WidgetNode>(app->header.get()) : nullptr;
        if (!header) continue;
        auto const entry = header->properties.find(key);
        if (entry == header->properties.end() || !entry->second) continue;
        if (auto const* literal = as<StringLiteral>(entry->second.get())) return literal->value;
        if (auto const* colour = as<ColorExpression>(entry->second.get()))
            return colour->isHex ? colour->hexValue : colour->colorName;
    }
    return "";
}

// Each group of three bytes becomes four characters of six bits, and "=" stands for missing bytes.
// The two bytes 0x4D 0x61 form 0x4D6100, whose six-bit parts 19, 22 and 4 give "TWE=".
std::string base64_encode_logo(std::vector<unsigned char> const& bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        size_t const count = std::min<size_t>(3, bytes.size() - i);
        uint32_t group = uint32_t(bytes[i]) << 16;
        if (count > 1) group |= uint32_t(bytes[i + 1]) << 8;
        if (count > 2) group |= uint32_t(bytes[i + 2]);
        out += kAlphabet[(group >> 18) & 63];
        out += kAlphabet[(group >> 12) & 63];
        out += count > 1 ? kAlphabet[(group >> 6) & 63] : '=';
        out += count > 2 ? kAlphabet[group & 63] : '=';
    }
    return out;
}

// Both kinds of quote are replaced too, so the result fits an attribute as well as plain text.
// Each input character is handled once, so "A & B" becomes "A &amp; B" and the new ampersand is
// not escaped again.
std::string escapeHtml(std::string const& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

// A test of shape only: "#fff" passes with 3 digits and "#12345" fails with 5, while any word of
// letters passes whether or not it names a colour. The value goes into the page unescaped, so
// nothing that could end a style or a tag may be let through.
bool isCssColour(std::string const& text) {
    if (text.empty()) return false;
    if (text.front() == '#') {
        std::string const digits = text.substr(1);
        size_t const n = digits.size();
        return (n == 3 || n == 4 || n == 6 || n == 8) && isHexDigits(digits);
    }
    return isAsciiWord(text) || isRgbFunction(text);
}

// For text between single quotes inside a script element. "</script>" becomes "<\/script>": the
// HTML parser would end the element at the plain form even within a string, while JavaScript reads
// "\/" as "/". Only "<" and the backslash are added at that step; the slash follows in the next
// round.
std::string escapeJsString(std::string const& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char const c = text[i];
        if (c == '\\') out += "\\\\";
        else if (c == '\'') out += "\\'";
        else if (c == '\r') out += "\\r";
        else if (c == '\n') out += "\\n";
        else if (c == '<' && i + 1 < text.size() && text[i + 1] == '/') out += "<\\";
        else out += c;
    }
    return out;
}

std::string iconReferenceFor(std::string const& iconName, std::string const& sourceDir, std::string const& appDir,
                             std::ostream& warnings) {
    // "/icon.png" is the project's icon.png, as for every other asset name;
    // a whole path is taken as written only when the project has no such file
    // (and then only from inside the project).
    std::string path = projectRelativeName(iconName);
    // A header without an icon ends here, with the default and no warning.
    if (path.empty()) return kDefaultIcon;
    if (checkAssetName(iconName) != AssetNameProblem::None) {
        // Called for its warning alone; the result is dropped.
        findContainedAsset(iconName, sourceDir, appDir, warnings);  // says why
        return kDefaultIcon;
    }
    std::error_code failure;
    // The error-code overloads report a missing or unreadable path as false instead of throwing. A
    // relative path is looked up from the working folder.
    if (!std::filesystem::is_regular_file(path, failure)) path = iconName;
    if (!std::filesystem::is_regular_file(path, failure)) return kDefaultIcon;
    // Needed even without a ".." in the name, since a link or an absolute path can lead elsewhere;
    // liesUnderOneOf resolves links before it compares.
    if (!liesUnderOneOf(path, allowedAssetRoots(sourceDir, appDir))) {
        warnings << colour::yellow << "⚠️ சின்னக் கோப்பு '" << iconName
                 << "' திட்டக் கோப்புறைக்கு வெளியே உள்ளதால் பயன்படுத்தப்படவில்லை." << colour::reset << "\n";
        return kDefaultIcon;
    }
    std::uintmax_t const size = std::filesystem::file_size(path, failure);
    if (failure) return kDefaultIcon;
    // Checked before the bytes are read, because the whole icon is held in memory and then grows
    // by a third as base64: 3000 bytes become 4000 characters. A file of exactly kMaxIconBytes is
    // accepted.
    if (size > kMaxIconBytes) {
        warnings << colour::yellow << "⚠️ சின்னக் கோப்பு '" << iconName << "' மிகப் பெரியது (" << size
                 << " பைட்டுகள்; அதிகபட்சம் " << kMaxIconBytes << "); பயன்படுத்தப்படவில்லை." << colour::reset
                 << "\n";
        return kDefaultIcon;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) return kDefaultIcon;
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) return kDefaultIcon;
    // The icon travels inside the page as a data URI, so it needs no file of its own in the site
    // folder.
    return "data:" + iconMimeType(path) + ";base64," + base64_encode_logo(bytes);
}

std::string firebaseBlockFor(Program const& program) {
    std::string block;
    for (auto const& statement : program.statements) {
        auto const* app = as<WebAppNode>(statement.get());
        auto const* database = app ? as<DatabaseManagerNode>(app->database.get()) : nullptr;
        auto const* firebase = database ? as<FirebaseConfigNode>(database->firebaseConfig.get()) : nullptr;
        // Assigned, not appended: with several configured applications the last one counts. With
        // none the block stays empty and fillPage adds no SDK.
        if (firebase) block = firebaseBlockFrom(firebase->config);
    }
    return block;
}

PageValues pageValuesFor(Program const& program, std::string const& sourceDir, std::string const& appDir,
                         int version, std::ostream& warnings) {
    PageValues values;
    std::string const title = extractHeaderProperty(program, header_key::kTitle);
    values.title = title.empty() ? kDefaultTitle : escapeHtml(title);
    values.iconReference = iconReferenceFor(extractHeaderProperty(program, header_key::kIcon), sourceDir, appDir, warnings);
    std::string const background = extractHeaderProperty(program, header_key::kBackground);
    values.background = kDefaultBackground;
    // The colour table's answer, which the code generator's default text colours follow too.
    std::string const css = irvam_colour::cssTextOf(background);
    // The table's text is tested, not the source's. A background that fails keeps the white set
    // above, and the warning quotes what the source wrote; an empty one is not warned about.
    if (!css.empty() && isCssColour(css)) {
        values.background = css;
    } else if (!background.empty()) {
        warnings << colour::yellow << "⚠️ பின்னணி '" << background
                 << "' ஒரு நிறம் அல்ல (#hex, நிறப் பெயர், rgb()/rgba()); வெள்ளை பயன்படுத்தப்படுகிறது." << colour::reset
                 << "\n";
    }
    values.firebaseBlock = firebaseBlockFor(program);
    values.version = version;
    return values;
}

// A template in the install directory takes precedence over the built-in one and is read anew at
// each call. Even an empty file counts as present and gives an empty page.
std::string chooseTemplate(std::string const& appDir) {
    std::ifstream file(appDir + "/உள்ளடக்கம்/template.html", std::ios::binary);
    if (!file) return get_embedded_template_html();
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

// The page carries the version it was built with and asks /version every 500 ms: at version 3 a
// reply of 3 or less changes nothing and 4 reloads. A reply that is not a number parses to NaN,
// which is never greater, and failed requests are ignored, so polling outlives a server that is
// briefly away.
std::string liveReloadScript(int version) {
    return "\n"
           "        <script>\n"
           "            if ('serviceWorker' in navigator) {\n"
           "                navigator.serviceWorker.getRegistrations().then(regs => {\n"
           "                    for (let reg of regs) { reg.unregister(); }\n"
           "                });\n"
           "            }\n"
           "            let currentVersion = " + std::to_string(version) + ";\n"
           "            setInterval(() => {\n"
           "                fetch('/version').then(res => res.text()).then(text => {\n"
           "                    let newVer = parseInt(text);\n"
           "                    if (newVer > currentVersion) {\n"
           "                        location.reload();\n"
           "                    }\n"
           "                }).catch(e => {});\n"
           "            }, 500);\n"
           "        </script>\n"
           "            ";
}

std::string fillPage(std::string page, PageValues const& values) {
    replaceFirst(page, kTitlePlaceholder, values.title);
    replaceFirst(page, kIconPlaceholder, values.iconReference);
    std::string const background = kBackgroundPlaceholder;
    // A template may use the background several times, so all places are filled. The search
    // resumes behind the inserted value, so that value is not scanned again.
    for (size_t at = page.find(background); at != std::string::npos;
         at = page.find(background, at + values.background.size())) {
        page.replace(at, background.size(), values.background);
    }
    // Placed in the head so that window.db is set up before scripts in the body run. Title and
    // settings are escaped by now, so a "</head>" or "</body>" typed into them cannot be taken for
    // the anchor.
    if (!values.firebaseBlock.empty()) insertBeforeFirst(page, "</head>", values.firebaseBlock);
    if (page.find(kScriptPlaceholder) != std::string::npos) {
        replaceFirst(page, kScriptPlaceholder, kScriptTag);
    } else {
        // For a template without the script placeholder; without this the page would never load
        // index.js.
        insertBeforeFirst(page, "</body>", std::string(kScriptTag) + "\n");
    }
    // Inserted after the script tag, so it ends up between that tag and "</body>" when both use
    // this anchor.
    insertBeforeFirst(page, "</body>", liveReloadScript(values.version));
    return page;
}
