// Choosing the source file from the command line and reading it whole.
#include "driver/source_file.h"

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include "driver/banners.h"

namespace {

bool defaultSourceFileOpens() {
    return std::ifstream(kDefaultSourceFile).is_open();
}

void printUsage(std::ostream& err) {
    err << "பிழை: இயலவில்லை! \n"
        << "பயன்பாடு: ./ஞவ <கோப்புப்பெயர்.இர்வம்>\n"
        << "அல்லது 'முதன்மை.இர்வம்' என்ற கோப்பை உருவாக்கவும்.\n";
}

// Adopts the default file when it is there; says which way it went.
bool fallBackToDefaultSource(RunSettings& settings, std::ostream& out, std::ostream& err) {
    if (!defaultSourceFileOpens()) {
        err << "பிழை: செல்லாத கோப்பு அல்லது கோப்பு இல்லை! ❌\n";
        return false;
    }
    settings.sourceFileName = kDefaultSourceFile;
    out << "ℹ️ கோப்புப் பெயர் தரப்படவில்லை. தானாகவே 'முதன்மை.இர்வம்' எடுக்கப்படுகிறது...\n";
    return true;
}

// Binary mode: the lexer sees the bytes exactly as stored.
bool readSourceText(RunSettings& settings, std::ostream& err) {
    std::ifstream file(settings.sourceFileName, std::ios::binary);
    // A folder opens like a file on Linux but has no text: it must not pass as an empty program.
    std::error_code ignored;
    if (!file.is_open() || std::filesystem::is_directory(settings.sourceFileName, ignored)) {
        err << "பிழை: '" << settings.sourceFileName << "' என்ற கோப்பை திறக்க முடியவில்லை!"
            << std::endl;
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    settings.sourceText = text.str();
    return true;
}

}  // namespace

std::optional<int> loadSourceFile(RunSettings& settings, std::ostream& out, std::ostream& err) {
    // With no arguments at all a missing default file gets the usage text
    // rather than the terse error of a command line that named nothing usable.
    if (settings.arguments.size() <= 1 && !defaultSourceFileOpens()) {
        printUsage(err);
        return 1;
    }
    if (examineArguments(settings) == ArgumentVerdict::ShowVersion) {
        printVersionBanner(out);
        return 0;
    }
    if (settings.sourceFileName.empty() && !fallBackToDefaultSource(settings, out, err)) return 1;
    if (!readSourceText(settings, err)) return 1;
    return std::nullopt;
}

std::string sourceDirectoryOf(std::string const& sourceFileName) {
    try {
        std::string parent = std::filesystem::path(sourceFileName).parent_path().string();
        return parent.empty() ? "." : parent;
    } catch (...) {
        return ".";
    }
}
