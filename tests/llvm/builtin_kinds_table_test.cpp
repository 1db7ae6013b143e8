// Every built-in row called with a value of every kind in every argument position, by place and by name.
//
// Each call must give a value, end through the exit built-in, or report a
// coded error naming the call's line: never a crash, a verifier dump or
// bytes that are no text (a block read as one).
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "codegen/builtins/builtin_table.h"
#include "program_runner.h"

namespace {

struct KindValue {
    const char* name;
    const char* literal;
};

// One value of each kind a program can hand a built-in.
const KindValue kKinds[] = {
    {"integer", "0"},          {"decimal", "0.25"},      {"text", "\"அ\""},
    {"truth", "மெய்"},         {"list", "[1, 2]"},       {"map", "{\"அ\": 1}"},
    {"instance", "புள்ளி()"},  {"time", "இப்போதுநேரம்()"}, {"lambda", "(x) => x"},
};

// Lines before the call: a structure to make instances of, and each kind kept
// in a list, so that the dynamic form reaches the built-in as an element.
const char* const kPrelude =
    "கட்டமைப்பு புள்ளி:\n"
    "    x = 1\n";
constexpr int kPreludeLines = 2;

// A value of the kind a parameter wants, for the positions not under test.
std::string fittingValue(BuiltinFunction const& row, std::string const& parameter) {
    std::string name = parameter.substr(0, parameter.find('|'));
    std::string word = row.word;
    if (name == "பட்டியல்" || word == "இணை") return "[1, 2]";
    if (name == "நேரம்") return "இப்போதுநேரம்()";
    if (name == "இடம்" || name == "தொடக்கம்" || name == "நீளம்" || name == "நிலை") return "0";
    if (name == "பாதை" || name == "பழைய_பாதை" || name == "மூலம்") return "\"கோப்பு.txt\"";
    if (name == "எண்" || name == "அடிமானம்" || name == "அடுக்கெண்" || name == "முதல்" || name == "இரண்டாம்" ||
        name == "கீழ்" || name == "மேல்" || name == "நொடிகள்" || name == "மில்லிநொடிகள்")
        return "2";
    return "\"அ\"";
}

struct Cell {
    std::string label;
    std::string source;
    int callLine;
    bool ends;  // the exit built-in: any status it gives is its answer
};

// The calls of one row: each position, each kind, given directly and as a list
// element, by place and (where the row names its parameters) by name.
std::vector<Cell> cellsOf(BuiltinFunction const& row) {
    std::vector<Cell> cells;
    size_t positions = row.params.size();
    if (positions == 0) positions = row.arity.least > 0 ? static_cast<size_t>(row.arity.least) : 1;
    for (size_t position = 0; position < positions; ++position) {
        for (KindValue const& kind : kKinds) {
            for (bool dynamic : {false, true}) {
                for (bool named : {false, true}) {
                    if (named && row.params.empty()) continue;
                    std::string source = kPrelude;
                    source += std::string("வகைகள் = [") + kind.literal + "]\n";
                    std::string given = dynamic ? "வகைகள்[0]" : kind.literal;
                    std::string arguments;
                    for (size_t k = 0; k < positions; ++k) {
                        std::string parameter = k < row.params.size() ? row.params[k] : "";
                        std::string value = k == position ? given : fittingValue(row, parameter);
                        if (!arguments.empty()) arguments += ", ";
                        if (named) arguments += parameter.substr(0, parameter.find('|')) + ": ";
                        arguments += value;
                    }
                    source += std::string("அச்சிடு ") + row.word + "(" + arguments + ")\n";
                    std::string label = std::string(row.word) + " #" + std::to_string(position + 1) + " " + kind.name +
                                        (dynamic ? " element" : "") + (named ? " named" : "");
                    cells.push_back({label, source, kPreludeLines + 2, std::string(row.word) == "வெளியேறு"});
                }
            }
        }
    }
    return cells;
}

bool validUtf8(std::string const& bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
        auto lead = static_cast<unsigned char>(bytes[i]);
        size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > bytes.size()) return false;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(bytes[i + k]) >> 6) != 2) return false;
        i += length;
    }
    return true;
}

std::string readFile(std::string const& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the cells in children of their own, a few at a time, each in its own
// working folder (the file built-ins write there) with empty standard input.
std::vector<llvm_test::RunResult> runAll(std::vector<Cell> const& cells, std::string const& folder) {
    std::vector<llvm_test::RunResult> results(cells.size());
    const size_t kAtOnce = 8;
    for (size_t first = 0; first < cells.size(); first += kAtOnce) {
        std::vector<std::pair<pid_t, size_t>> running;
        for (size_t i = first; i < cells.size() && i < first + kAtOnce; ++i) {
            std::string place = folder + "/" + std::to_string(i);
            mkdir(place.c_str(), 0755);
            std::cout.flush();
            std::fflush(nullptr);
            pid_t child = fork();
            if (child == 0) {
                if (chdir(place.c_str()) != 0) _exit(100);
                int in = open("/dev/null", O_RDONLY);
                int out = open("out", O_WRONLY | O_CREAT | O_TRUNC, 0644);
                int err = open("err", O_WRONLY | O_CREAT | O_TRUNC, 0644);
                dup2(in, STDIN_FILENO);
                dup2(out, STDOUT_FILENO);
                dup2(err, STDERR_FILENO);
                llvm_test::withGenerator(cells[i].source, [&](LLVMGenerator& generator) {
                    generator.generate();
                    char name[] = "சோதனை.இர்வம்";
                    char* argv[] = {name, nullptr};
                    generator.executeJIT(1, argv, nullptr);
                });
                std::cout.flush();
                std::fflush(nullptr);
                _exit(0);
            }
            running.emplace_back(child, i);
        }
        for (auto [child, i] : running) {
            int status = 0;
            waitpid(child, &status, 0);
            std::string place = folder + "/" + std::to_string(i);
            results[i].out = readFile(place + "/out");
            results[i].err = readFile(place + "/err");
            results[i].status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
    }
    return results;
}

// Runs every cell in a temporary folder of its own and expects `problemOf`
// (cell number, result) to find nothing wrong with any.
void checkEveryCell(std::vector<Cell> const& cells,
                    std::function<std::string(size_t, llvm_test::RunResult const&)> const& problemOf) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/irvam_kinds_XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    char* folder = mkdtemp(buffer.data());
    ASSERT_NE(folder, nullptr) << pattern;
    std::vector<llvm_test::RunResult> results = runAll(cells, folder);
    for (size_t i = 0; i < cells.size(); ++i) {
        std::string problem = problemOf(i, results[i]);
        EXPECT_TRUE(problem.empty()) << cells[i].label << ": " << problem << "\n" << cells[i].source << results[i];
    }
    std::system(("rm -rf '" + std::string(folder) + "'").c_str());
}

// What a failed cell shows: nothing when the cell's answer is sound.
std::string fault(Cell const& cell, llvm_test::RunResult const& result) {
    std::string both = result.out + result.err;
    if (both.find("Module Verification") != std::string::npos || both.find("verify") != std::string::npos)
        return "verifier dump";
    if (result.status >= 128) return "ended by a signal";
    if (!validUtf8(result.out)) return "printed bytes that are no text";
    if (cell.ends || result.status == 0) return "";
    if (result.status != 1) return "unexpected status";
    static const std::regex kCode("ஞவ-[0-9]{3}");
    if (!std::regex_search(both, kCode)) return "an error without a code";
    // A compile-time report names the line in its location; a run-time
    // wrong-kind line names it after the code.
    std::string line = std::to_string(cell.callLine);
    bool namesLine = both.find("வரி " + line + "\n") != std::string::npos ||
                     both.find("வரி " + line + ":") != std::string::npos ||
                     both.find("வரி " + line + "\x1b") != std::string::npos;
    // The run-time errors of the list and arithmetic checks keep their fixed lines.
    bool fixedRuntimeLine = result.out.rfind("🚨 ஞவ-", 0) == 0 || result.out.find("\n🚨 ஞவ-") != std::string::npos;
    if (!namesLine && !fixedRuntimeLine) return "an error that does not name the call's line";
    return "";
}

// The cells of each table are run in shards, each its own test: no test of its own takes minutes, and the test
// runner spreads them like any others.
constexpr int kShards = 8;

class BuiltinKindsTable : public ::testing::TestWithParam<int> {
protected:
    bool inShard(size_t cell) const { return static_cast<int>(cell % kShards) == GetParam(); }
};

TEST_P(BuiltinKindsTable, EveryRowMeetsEveryKindInEveryPosition) {
    std::vector<Cell> cells;
    size_t all = 0;
    for (BuiltinFunction const* row : allBuiltins()) {
        if (!row->emit || std::string(row->word) == "_set_index_internal") continue;
        for (Cell& cell : cellsOf(*row)) {
            if (inShard(all++)) cells.push_back(std::move(cell));
        }
    }
    ASSERT_GT(all, 1000u);
    checkEveryCell(cells, [&](size_t i, llvm_test::RunResult const& result) { return fault(cells[i], result); });
}

// ---- The row's result kind, used ----

// What என்னவகை says of a value of the kind the row gives; null where the
// arguments or the run time decide.
const char* kindWordOf(BuiltinResult result) {
    switch (result) {
        case BuiltinResult::Integer: return "எண்";
        case BuiltinResult::Decimal: return "தசம_எண்";
        case BuiltinResult::Text: return "உரை";
        case BuiltinResult::Truth: return "நிலை";
        case BuiltinResult::List: return "பட்டியல்";
        case BuiltinResult::Map: return "அகராதி";
        case BuiltinResult::Time: return "நேரம்";
        default: return nullptr;
    }
}

// Whether the row's result may be a number (arithmetic and a condition take it).
bool mayBeNumber(BuiltinResult result) {
    return result == BuiltinResult::Integer || result == BuiltinResult::Decimal || result == BuiltinResult::Truth ||
           result == BuiltinResult::AsArgument || result == BuiltinResult::Dynamic;
}

// The uses of a result R, each in a try block of its own, so that a refusal
// of one (a coded error) leaves the others run. Arithmetic, a comparison and
// a condition only where the row says R may be a number: elsewhere they are
// refused before the program runs.
std::string usesOf(BuiltinResult result, std::string const& call) {
    std::vector<std::string> uses = {
        "அச்சிடு \"அச்சு:\", " + call,
        "அச்சிடு \"இணைப்பு:\" கூட்டு " + call,
        "ம = " + call + "\n    அச்சிடு \"மாறி:\", ம",
        "அச்சிடு \"வகை:\", என்னவகை(" + call + ")",
    };
    if (mayBeNumber(result)) {
        uses.push_back("அச்சிடு \"கணக்கு:\", " + call + " பெருக்கு 2");
        uses.push_back("ம = " + call + "\n    அச்சிடு \"மாறிக்கணக்கு:\", ம கூட்டு 1");
        uses.push_back("அச்சிடு \"ஒப்பீடு:\", " + call + " பெரிது 1, " + call + " சமம் " + call);
        uses.push_back("எனில் " + call + ":\n        அச்சிடு \"நிபந்தனை:மெய்\"\n    இல்லை:\n        அச்சிடு \"நிபந்தனை:பொய்\"");
        uses.push_back("அச்சிடு \"எதிர்:\", இல்லை " + call);
    }
    std::string text;
    for (std::string const& use : uses) text += "முயற்சி:\n    " + use + "\nபிடி பிழை:\n    அச்சிடு பிழை\n";
    return text;
}

// Each row with a value of every kind in each position (given directly and as
// an element), its result then used everywhere a value goes.
std::vector<Cell> resultCellsOf(BuiltinFunction const& row) {
    std::vector<Cell> cells;
    size_t positions = row.params.size();
    if (positions == 0) positions = row.arity.least > 0 ? static_cast<size_t>(row.arity.least) : 1;
    for (size_t position = 0; position < positions; ++position) {
        for (KindValue const& kind : kKinds) {
            for (bool dynamic : {false, true}) {
                std::string source = kPrelude;
                source += std::string("வகைகள் = [") + kind.literal + "]\n";
                std::string arguments;
                for (size_t k = 0; k < positions; ++k) {
                    std::string parameter = k < row.params.size() ? row.params[k] : "";
                    std::string value = k != position ? fittingValue(row, parameter)
                                        : dynamic     ? "வகைகள்[0]"
                                                      : kind.literal;
                    arguments += (k ? ", " : "") + value;
                }
                source += usesOf(row.result, std::string(row.word) + "(" + arguments + ")");
                std::string label = std::string(row.word) + " #" + std::to_string(position + 1) + " " + kind.name +
                                    (dynamic ? " element" : "") + " used";
                cells.push_back({label, source, 0, std::string(row.word) == "வெளியேறு"});
            }
        }
    }
    return cells;
}

// What a result cell shows wrong: an address where a value should be (a
// number of a dozen digits or more), a kind other than the row's, or an
// answer that is neither a value nor a coded error.
std::string resultFault(BuiltinFunction const& row, Cell const& cell, llvm_test::RunResult const& result) {
    std::string both = result.out + result.err;
    if (both.find("Module Verification") != std::string::npos) return "verifier dump";
    if (result.status >= 128) return "ended by a signal";
    if (!validUtf8(result.out)) return "printed bytes that are no text";
    static const std::regex kAddress("[0-9]{12,}");
    if (std::regex_search(result.out, kAddress)) return "printed an address";
    if (!cell.ends && result.status != 0) {
        static const std::regex kCode("ஞவ-[0-9]{3}");
        if (result.status != 1 || !std::regex_search(both, kCode)) return "an error without a code";
        return "";
    }
    const char* word = kindWordOf(row.result);
    if (!word || cell.ends) return "";
    std::smatch said;
    static const std::regex kSaid("வகை:([^\n]*)\n");
    // A refused call says its coded error after the label instead.
    bool saidKind = std::regex_search(result.out, said, kSaid) && said[1].str().rfind("ஞவ-", 0) != 0;
    // A prompt the call printed comes before the word.
    std::string kindSaid = said[1].str(), expected = word;
    bool endsWithWord = kindSaid.size() >= expected.size() &&
                        kindSaid.compare(kindSaid.size() - expected.size(), expected.size(), expected) == 0;
    if (saidKind && !endsWithWord)
        return "its kind is " + said[1].str() + ", not the row's " + word;
    return "";
}

TEST_P(BuiltinKindsTable, EveryRowsResultIsItsKindWhereverItGoes) {
    std::vector<Cell> cells;
    std::vector<BuiltinFunction const*> rowOfCell;
    size_t all = 0;
    for (BuiltinFunction const* row : allBuiltins()) {
        if (!row->emit || std::string(row->word) == "_set_index_internal") continue;
        for (Cell& cell : resultCellsOf(*row)) {
            if (!inShard(all++)) continue;
            cells.push_back(std::move(cell));
            rowOfCell.push_back(row);
        }
    }
    ASSERT_GT(all, 1000u);
    checkEveryCell(cells, [&](size_t i, llvm_test::RunResult const& result) {
        return resultFault(*rowOfCell[i], cells[i], result);
    });
}

INSTANTIATE_TEST_SUITE_P(Shards, BuiltinKindsTable, ::testing::Range(0, kShards));

}  // namespace
