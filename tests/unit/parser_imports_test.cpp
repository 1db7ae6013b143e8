// Parser: imports — order of statements, reading each file once, merged tables and errors inside imported files.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tests/unit/parser_test_support.h"

namespace {

using namespace parser_test;
namespace fs = std::filesystem;

// Imports resolve against the working directory, so each test works in a fresh folder.
class ParserImports : public ::testing::Test {
protected:
    // The old directory is saved before the change so that it can be restored. The process id
    // separates test processes running side by side, and clearing the folder first removes files
    // left by an earlier run under the same id.
    void SetUp() override {
        previous = fs::current_path();
        folder = fs::path(::testing::TempDir()) / ("parser_imports_" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        fs::current_path(folder);
    }
    // The working directory is restored first, so the process is not standing inside the folder
    // while it is deleted.
    void TearDown() override {
        fs::current_path(previous);
        fs::remove_all(folder);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // parser opens the file. The name is relative and lands in the test's folder.
    static void write(std::string const& name, std::string const& text) { std::ofstream(name) << text; }

    fs::path previous;
    fs::path folder;
};

TEST_F(ParserImports, EachFileIsReadOnceAndItsStatementsComeFirst) {
    // அ and ஆ import each other; the main text imports both.
    write("அ.இர்வம்", "நூஇறக்கி \"ஆ\"\nசெயல் f(x):\n    விடு\nஅச்சிடு \"அ\"\n");
    write("ஆ.இர்வம்", "நூஇறக்கி \"அ.இர்வம்\"\nகட்டமைப்பு S:\n    x = 1\nஅச்சிடு \"ஆ\"\n");
    // Reading the first import leads at once into the second, whose import back is skipped because
    // that file is already known. The second file's statements therefore come first, then the
    // first file's, then the main text's.
    Parsed parsed = parseText("நூஇறக்கி \"அ\"\nநூஇறக்கி \"ஆ.இர்வம்\"\nஅச்சிடு \"முதன்மை\"\n");
    EXPECT_EQ(dumpProgram(parsed.program),
              "struct S\n  field x type 0 = 1\nprint \"ஆ\"\n"
              "function f(x)\n  pass\nprint \"அ\"\n"
              "print \"முதன்மை\"\n");
    EXPECT_EQ(parsed.parser->functionParams.at("f").size(), 1u);
    // The table must point at the very node the program owns, not at a copy.
    EXPECT_EQ(parsed.parser->structDefs.at("S"), parsed.program.statements[0].get());
    // Files are known by their full paths, the compiled file among them.
    std::string here = fs::current_path().string() + "/";
    EXPECT_EQ(parsed.parser->importedFiles,
              (std::set<std::string>{here + "அ.இர்வம்", here + "ஆ.இர்வம்", here + kFileName}));
}

TEST_F(ParserImports, EverySpellingOfOnePathReadsTheFileOnce) {
    write("c.இர்வம்", "அச்சிடு \"c\"\n");
    // The folder must exist, because the system resolves a path that goes through it and back up.
    fs::create_directory("உள்");
    fs::create_symlink("c.இர்வம்", "இணைப்பு.இர்வம்");
    std::string source = "நூஇறக்கி \"./c\"\nநூஇறக்கி \"c\"\nநூஇறக்கி \"உள்/../c.இர்வம்\"\n"
                         "நூஇறக்கி \"" + fs::current_path().string() + "/c\"\nநூஇறக்கி \"இணைப்பு\"\n";
    EXPECT_EQ(dumpOf(source), "print \"c\"\n");
}

TEST_F(ParserImports, TheCompiledFileIsNeverReadAsAnImport) {
    // The compiled file imports itself, and a file it imports imports it back.
    std::string source = "நூஇறக்கி \"" + std::string(kFileName) + "\"\nநூஇறக்கி \"உதவி\"\nஅச்சிடு \"முதன்மை\"\n";
    // The main text is also written to disk, so both imports of it find a real file and are
    // skipped for being the compiled one.
    write(kFileName, source);
    write("உதவி.இர்வம்", "நூஇறக்கி \"./சோதனை\"\nஅச்சிடு \"உதவி\"\n");
    EXPECT_EQ(dumpOf(source), "print \"உதவி\"\nprint \"முதன்மை\"\n");
}

TEST_F(ParserImports, EarlierDefinitionsWinAndImportsInBlocksGoToTheFront) {
    write("lib.irvam", "செயல் f(x):\n    விடு\nவகை நி:\n    அ\n    ஆ\nஅச்சிடு நி.ஆ\n");
    Parsed parsed = parseText(
        "செயல் f(a, b):\n    விடு\n"
        "எனில் 1:\n    நூஇறக்கி \"lib.irvam\"\n    அச்சிடு 2\n"
        "அச்சிடு நி.அ\n");
    EXPECT_EQ(dumpProgram(parsed.program),
              "function f(x)\n  pass\nprint 1\n"
              "function f(a b)\n  pass\nif 1\n  print 2\nprint 0\n");
    // The imported function's statement comes first in the program, yet the table keeps the main
    // text's two parameters, since that definition was recorded before the import was read.
    EXPECT_EQ(parsed.parser->functionParams.at("f").size(), 2u);
}

TEST_F(ParserImports, MissingFileIsReportedAtTheImportLine) {
    std::string source = "அச்சிடு 1\nநூஇறக்கி \"இல்லாதது\"\n";
    expectReport(reportFor(source), "ஞவ-281", 2, "நூஇறக்கி \"இல்லாதது\"");
}

TEST_F(ParserImports, OnlyARegularFileIsImported) {
    // The folder carries the import ending, so the name resolves and the refusal must come from
    // its type.
    fs::create_directory("அடைவு.இர்வம்");
    expectReport(reportFor("நூஇறக்கி \"அடைவு\"\n"), "ஞவ-281", 1, "நூஇறக்கி \"அடைவு\"");
    // Opening a pipe for reading normally waits for a writer, so reading it like a file would hang
    // this test.
    ASSERT_EQ(mkfifo("குழாய்.இர்வம்", 0600), 0);
    expectReport(reportFor("அச்சிடு 1\nநூஇறக்கி \"குழாய்\"\n"), "ஞவ-281", 2, "நூஇறக்கி \"குழாய்\"");
}

TEST_F(ParserImports, SyntaxErrorInsideAnImportedFileShowsItsLineWithoutSource) {
    write("பிழை.இர்வம்", "x = 1\ny = 2\nஎனில் x\n");
    std::string report = reportFor("நூஇறக்கி \"பிழை\"\n");
    expectReport(report, "ஞவ-202", 3, "(சோர்ஸ் கோடு கிடைக்கவில்லை)");
    // The escape sequence resets the terminal color; the line feed right after the colon shows
    // that the name is empty.
    EXPECT_NE(report.find("கோப்பு  \x1b[0m: \n"), std::string::npos) << report;  // no file name
}

TEST_F(ParserImports, LexicalErrorInsideAnImportedFileNamesThatFile) {
    write("சொல்.இர்வம்", "x = 1\ny = 2 + 3\n");
    std::string report = reportFor("நூஇறக்கி \"சொல்\"\n");
    EXPECT_NE(report.find(": சொல்.இர்வம்\n"), std::string::npos) << report;
    EXPECT_NE(report.find(": வரி 2\n"), std::string::npos) << report;
}

TEST_F(ParserImports, NestedDefinitionsOfAnImportedFileOutliveItsParser) {
    write("உள்.இர்வம்", "கட்டமைப்பு வெளி:\n    y = 2\n    கட்டமைப்பு உள்:\n        x = 1\n");
    Parsed parsed = parseText("நூஇறக்கி \"உள்\"\n");
    StructDefinitionStatement* inner = parsed.parser->structDefs.at("உள்");
    // The nested struct is not a statement of the program, so this list owns it. Without that
    // owner the table's pointer would dangle once the import's own parser is gone.
    ASSERT_EQ(parsed.parser->discardedMembers.size(), 1u);
    EXPECT_EQ(parsed.parser->discardedMembers[0].get(), inner);
    EXPECT_EQ(inner->fields.at(0)->name, "x");
}

}  // namespace
