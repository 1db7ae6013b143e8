// The site's single page: header properties, the template with its placeholders filled, Firebase and live reload.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "parser/ast_base.h"

// The page template built into the tool (3,172 bytes, four placeholders).
std::string get_embedded_template_html();

// The text or colour literal of one header property of the first top-level
// web application that gives it; "" when none does.
std::string extractHeaderProperty(Program const& program, std::string key);

// RFC 4648 Base64 with "=" padding.
std::string base64_encode_logo(std::vector<unsigned char> const& bytes);

// Text for an HTML element's content or a quoted attribute.
std::string escapeHtml(std::string const& text);
// True for a CSS colour the page may take: #rgb, #rgba, #rrggbb, #rrggbbaa,
// a name of ASCII letters, or rgb()/rgba() of numbers.
bool isCssColour(std::string const& text);
// The content of a single-quoted JavaScript string literal,
// which also cannot end the script element it stands in.
std::string escapeJsString(std::string const& text);

// Icons larger than this are left out of the page (they travel inside it).
inline constexpr std::uintmax_t kMaxIconBytes = 512 * 1024;

// What goes into the placeholders, already checked and escaped where needed.
struct PageValues {
    std::string title;          // HTML-escaped, "இர்வம் தளம்" when the header has none
    std::string iconReference;  // a data: URI or "file-icon.png"
    std::string background;     // a CSS colour, "#ffffff" when none usable
    std::string firebaseBlock;  // "" when the program configures no Firebase
    int version = 0;            // the page's live-reload number
};

// The favicon reference for the header's icon name: a data: URI of the file
// when the name is usable (see findContainedAsset), the file opens and is
// not larger than kMaxIconBytes; "file-icon.png" otherwise, with a warning
// on warnings when a named icon is refused.
std::string iconReferenceFor(std::string const& iconName, std::string const& sourceDir, std::string const& appDir,
                             std::ostream& warnings);

// The Firebase script block of the last top-level web application that
// configures Firebase; "" when none does.
std::string firebaseBlockFor(Program const& program);

// The values of the program's page; warnings get a line for every refused value.
PageValues pageValuesFor(Program const& program, std::string const& sourceDir, std::string const& appDir,
                         int version, std::ostream& warnings);

// The template of the install directory when it opens, else the embedded one.
std::string chooseTemplate(std::string const& appDir);

// The template with its placeholders filled and the Firebase block, the
// script tag and the live-reload script inserted.
std::string fillPage(std::string page, PageValues const& values);

// The live-reload script carrying version, as inserted before "</body>".
std::string liveReloadScript(int version);
