// Choosing the source file from the command line and reading it whole.
#include "driver/source_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <ostream>
#include <utility>

#include "driver/banners.h"

namespace {

// Without O_NONBLOCK, opening a FIFO would wait for a writer before anything
// could refuse it.
int openWithoutWaiting(std::string const& path) { return open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); }

// Owns a descriptor; negative when the file did not open or is not a regular file.
class RegularFile {
public:
    explicit RegularFile(std::string const& path) : descriptor_(openWithoutWaiting(path)) {
        // A folder opens like a file but has no text, and a device or a pipe
        // may never end: only a regular file is a source.
        if (descriptor_ >= 0 && (fstat(descriptor_, &info_) != 0 || !S_ISREG(info_.st_mode))) {
            close(descriptor_);
            descriptor_ = -1;
        }
    }
    ~RegularFile() {
        if (descriptor_ >= 0) close(descriptor_);
    }
    RegularFile(RegularFile const&) = delete;
    RegularFile& operator=(RegularFile const&) = delete;

    bool usable() const { return descriptor_ >= 0; }

    std::optional<std::string> readAll() const {
        std::string text;
        text.reserve(static_cast<size_t>(info_.st_size));
        char buffer[1 << 16];
        while (true) {
            ssize_t const count = read(descriptor_, buffer, sizeof buffer);
            if (count == 0) return text;
            if (count > 0) {
                text.append(buffer, static_cast<size_t>(count));
            } else if (errno != EINTR) {
                return std::nullopt;
            }
        }
    }

private:
    int descriptor_;
    struct stat info_ {};
};

// Anything that opens counts as present, so that a default file that is no
// regular file is refused by name when it is read.
bool defaultSourceFileOpens() {
    int const descriptor = openWithoutWaiting(kDefaultSourceFile);
    if (descriptor < 0) return false;
    close(descriptor);
    return true;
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

bool readSourceText(RunSettings& settings, std::ostream& err) {
    std::optional<std::string> text = readRegularFile(settings.sourceFileName);
    if (!text) {
        err << "பிழை: '" << settings.sourceFileName << "' என்ற கோப்பை திறக்க முடியவில்லை!"
            << std::endl;
        return false;
    }
    settings.sourceText = std::move(*text);
    return true;
}

}  // namespace

std::optional<std::string> readRegularFile(std::string const& path) {
    RegularFile file(path);
    if (!file.usable()) return std::nullopt;
    return file.readAll();
}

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
