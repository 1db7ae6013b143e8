// The command line: the option table and the settings that one run keeps.
#include "driver/options.h"

namespace {

enum class OptionEffect { ShowVersion, SetWeb, SetWatch, SetBuild, TakeOutputName };

struct OptionRow {
    std::vector<std::string_view> spellings;
    OptionEffect effect;
};

// Searched top to bottom; arguments match byte for byte.
const OptionRow kOptionTable[] = {
    {{"--பதிப்பு", "--version", "-v"}, OptionEffect::ShowVersion},
    {{"--வலை"}, OptionEffect::SetWeb},
    {{"--கண்காணி"}, OptionEffect::SetWatch},
    {{"--தொகு", "--build", "-b", "-c"}, OptionEffect::SetBuild},
    {{"-o", "--வெளியீடு"}, OptionEffect::TakeOutputName},
};

const OptionRow* findOption(std::string_view argument) {
    for (OptionRow const& row : kOptionTable) {
        for (std::string_view spelling : row.spellings) {
            if (argument == spelling) return &row;
        }
    }
    return nullptr;
}

bool endsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace

ArgumentVerdict examineArguments(RunSettings& settings) {
    std::vector<std::string> const& arguments = settings.arguments;
    for (size_t i = 1; i < arguments.size(); ++i) {
        std::string const& argument = arguments[i];
        const OptionRow* option = findOption(argument);
        if (!option) {
            // Anything that is neither an option nor a source file is left
            // for the program being run.
            if (endsWith(argument, kSourceExtension)) settings.sourceFileName = argument;
            continue;
        }
        switch (option->effect) {
            case OptionEffect::ShowVersion:
                return ArgumentVerdict::ShowVersion;
            case OptionEffect::SetWeb:
                settings.web = true;
                break;
            case OptionEffect::SetWatch:
                settings.watch = true;
                break;
            case OptionEffect::SetBuild:
                settings.build = true;
                break;
            case OptionEffect::TakeOutputName:
                // The name is consumed whatever it looks like, even a source file.
                if (i + 1 < arguments.size()) settings.outputName = arguments[++i];
                break;
        }
    }
    return ArgumentVerdict::Continue;
}

std::vector<std::string> programArgumentList(RunSettings const& settings) {
    std::vector<std::string> list = {settings.sourceFileName};
    std::vector<std::string> const& arguments = settings.arguments;
    for (size_t i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == settings.sourceFileName) {
            list.insert(list.end(), arguments.begin() + static_cast<std::ptrdiff_t>(i) + 1, arguments.end());
            break;
        }
    }
    return list;
}
