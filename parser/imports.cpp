// Imports: another source file is lexed and parsed here, and its tables and statements join this parser's.
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "lexer/lexer.h"
#include "parser/parser.h"

const char* const kBuiltInPackageFolder = "/usr/local/share/irvam/";

namespace {
const char* const kWebPackageName = "வலைதளம்";
const char* const kWebPackagePath = "தொகுப்புகள்/வலைதளம்/வலைதளம்.இர்வம்";

bool endsWith(std::string const& text, std::string const& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The name as written, with the package alias and the default extension applied.
std::string importName(std::string name) {
    if (name == kWebPackageName) name = kWebPackagePath;
    if (!endsWith(name, ".irvam") && !endsWith(name, ".இர்வம்")) name += ".இர்வம்";
    return name;
}

std::string readWholeFile(std::string const& path) {
    std::ifstream file(path);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

// Adds the entries whose keys this side does not have yet.
template <class Table>
void addMissing(Table& into, Table const& from) {
    into.insert(from.begin(), from.end());
}
}  // namespace

// Only regular files count: a folder would read as empty and a device or a
// pipe might never end. The first candidate that opens wins.
std::optional<std::string> findImportedFile(std::string const& name) {
    for (std::string candidate : {name, std::string(kBuiltInPackageFolder) + name}) {
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error) && std::ifstream(candidate)) return candidate;
    }
    return std::nullopt;
}

std::string importKey(std::string const& path) {
    // Made absolute first: a relative path to no file would stay relative.
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error) return path;
    std::filesystem::path canonical = std::filesystem::weakly_canonical(absolute, error);
    return error ? absolute.string() : canonical.string();
}

std::unique_ptr<Statement> Parser::parseImportStatement() {
    int importLine = advance().line;
    if (!check(TokenType::STRING)) பிழை(kImportNotFound, peek().line);
    std::string name = importName(advance().text);
    std::optional<std::string> path = findImportedFile(name);
    if (!path) பிழை(kImportNotFound, importLine);
    importResolutions.push_back(ImportResolution{name, *path, importKey(*path), false, ""});
    // Every file enters the set before it is parsed, so repeated, circular and
    // self imports end here, however the path to the file is written.
    if (!importedFiles.insert(importResolutions.back().key).second) return nullptr;

    ImportResolution& resolution = importResolutions.back();
    resolution.read = true;
    resolution.text = readWholeFile(*path);
    std::vector<Token> importedTokens = Lexer(resolution.text, *path).tokenize();
    // The nested parser has no source text: its reports show the placeholder line.
    Parser imported(importedTokens, "", "");
    imported.importedFiles = importedFiles;
    imported.nestingDepth = nestingDepth;  // a chain of imports shares the nesting budget
    Program program = imported.parse();
    mergeImportedParser(imported, program);
    return nullptr;
}

// The tree nodes do not move, so table pointers copied here stay valid.
void Parser::mergeImportedParser(Parser& imported, Program& program) {
    addMissing(functionParams, imported.functionParams);
    addMissing(structDefs, imported.structDefs);
    addMissing(abstractStructDefs, imported.abstractStructDefs);
    addMissing(enumMembers, imported.enumMembers);
    for (auto& statement : program.statements) importedStatements.push_back(std::move(statement));
    for (auto& member : imported.discardedMembers) discardedMembers.push_back(std::move(member));
    importedFiles = imported.importedFiles;
    for (auto& resolution : imported.importResolutions) importResolutions.push_back(std::move(resolution));
}
