// The file and folder helpers, linked natively: what reads and copies give back, and failures reported as failures.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/runtime.h"
#include "tests/runtime/runtime_test_support.h"

namespace {
using runtime_test::word;

// A folder of its own under the test's temporary folder, emptied at the end.
class FileHelpers : public ::testing::Test {
protected:
    // mkdtemp writes the chosen name over the XXXXXX in place, so it needs the string's own
    // writable bytes. The member is set only after that succeeds: TearDown runs even when SetUp
    // fails, and with an empty name it removes nothing.
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "irvam_files_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern + "/";
    }
    void TearDown() override { std::system(("rm -rf '" + folder + "'").c_str()); }

    // The folder already ends in a slash, so names are simply joined to it.
    std::string path(std::string const& name) const { return folder + name; }

    // The stream is a temporary that is flushed and closed at the end of the statement, so the
    // file is complete before a helper opens it. An existing file is replaced.
    void write(std::string const& name, std::string const& bytes) const {
        std::ofstream(path(name), std::ios::binary) << bytes;
    }

    // A missing file also reads as empty here, so an expectation of "" does not by itself show
    // that the file exists.
    std::string contents(std::string const& name) const {
        std::ifstream in(path(name), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    std::string folder;
};

// Bytes of every value 0 to 255, repeated past the first read room and the copy chunk.
std::string binaryBytes(size_t length) {
    std::string bytes(length, '\0');
    // 7 and 256 share no factor, so each run of 256 bytes holds every value once, zero included:
    // 0, 7, 14 and so on, with k = 37 giving 259 % 256 = 3.
    for (size_t k = 0; k < length; ++k) bytes[k] = static_cast<char>(k * 7 % 256);
    return bytes;
}
}  // namespace

TEST_F(FileHelpers, ReadGivesTheWholeTextOrTheEmptyText) {
    write("text", "முதல்\nஇரண்டு");
    write("empty", "");
    write("large", std::string(200000, 'x'));
    ASSERT_EQ(mkdir(path("folder").c_str(), 0755), 0);
    struct Case {
        std::string path;
        std::string expected;
    };
    // A missing file and a folder give the same empty text as an empty file, so a caller cannot
    // tell them apart by the result.
    const Case cases[] = {
        {path("text"), "முதல்\nஇரண்டு"},
        {path("empty"), ""},
        {path("large"), std::string(200000, 'x')},
        {path("missing"), ""},
        {path("folder"), ""},
    };
    for (Case const& c : cases) {
        char* read = __tamil_file_read(c.path.c_str());
        // Checked first and fatally, since the comparison below would read through a null pointer.
        ASSERT_NE(read, nullptr) << c.path;
        EXPECT_EQ(read, c.expected) << c.path;
        // The result must also be known to the runtime as a text, as dynamic values are told apart
        // by that and not by their bytes.
        EXPECT_TRUE(__tamil_is_text(word(read))) << c.path;
    }
    EXPECT_STREQ(__tamil_file_read(nullptr), "");
}

// procfs says 0 bytes for a file that has some: reading goes on to the end.
TEST_F(FileHelpers, ReadDoesNotTrustAZeroSize) {
    std::string status = __tamil_file_read("/proc/self/status");
    EXPECT_NE(status.find("Name:"), std::string::npos);
}

TEST_F(FileHelpers, SizeIsBytesOfARegularFileAndOtherwiseMinusOne) {
    write("ten", "0123456789");
    write("tamil", "தமிழ்");
    ASSERT_EQ(mkdir(path("folder").c_str(), 0755), 0);
    EXPECT_EQ(__tamil_file_size(path("ten").c_str()), 10);
    // Bytes, not letters: the word has five code points of three UTF-8 bytes each, which makes 15.
    EXPECT_EQ(__tamil_file_size(path("tamil").c_str()), 15);
    EXPECT_EQ(__tamil_file_size(path("missing").c_str()), -1);
    EXPECT_EQ(__tamil_file_size(path("folder").c_str()), -1);
    EXPECT_EQ(__tamil_file_size(nullptr), -1);
}

TEST_F(FileHelpers, WriteAndAppendReportEveryFailure) {
    ASSERT_EQ(mkdir(path("folder").c_str(), 0755), 0);
    EXPECT_EQ(__tamil_file_write(path("note").c_str(), "அ", 0), TAMIL_FILE_DONE);
    // The last argument chooses the mode: 0 replaces the contents and 1 adds to the end. The check
    // that follows finds both letters, so the second call kept the first.
    EXPECT_EQ(__tamil_file_write(path("note").c_str(), "ஆ", 1), TAMIL_FILE_DONE);
    EXPECT_EQ(contents("note"), "அஆ");
    // Writing the empty text in replace mode is a success that empties the file, unlike the null
    // text below, which is a failure.
    EXPECT_EQ(__tamil_file_write(path("note").c_str(), "", 0), TAMIL_FILE_DONE);
    EXPECT_EQ(contents("note"), "");
    // Opening fails; and the full device takes the open and fails at the close.
    for (std::string const& target : {path("missing/note"), path("folder"), std::string("/dev/full")}) {
        EXPECT_EQ(__tamil_file_write(target.c_str(), "x", 0), TAMIL_FILE_FAILED) << target;
        EXPECT_EQ(__tamil_file_write(target.c_str(), "x", 1), TAMIL_FILE_FAILED) << target;
    }
    EXPECT_EQ(__tamil_file_write(nullptr, "x", 0), TAMIL_FILE_FAILED);
    EXPECT_EQ(__tamil_file_write(path("note").c_str(), nullptr, 0), TAMIL_FILE_FAILED);
}

TEST_F(FileHelpers, CopyIsByteExactAndFailsWhereAnyStepFails) {
    // 196625 bytes: three blocks of 65536 and a rest of 17, so a copy that drops a short last
    // piece is noticed.
    std::string bytes = binaryBytes(3 * 65536 + 17);
    write("source", bytes);
    ASSERT_EQ(mkdir(path("folder").c_str(), 0755), 0);
    EXPECT_EQ(__tamil_file_copy(path("source").c_str(), path("copy").c_str()), 1);
    EXPECT_EQ(contents("copy"), bytes);
    // Onto itself: unchanged, not emptied by opening it for writing.
    EXPECT_EQ(__tamil_file_copy(path("copy").c_str(), path("copy").c_str()), 1);
    EXPECT_EQ(contents("copy"), bytes);
    struct Case {
        std::string source, destination;
    };
    // Each row breaks a different step: opening the source, opening the destination, reading a
    // folder as if it were a file, and writing to a full device.
    const Case failures[] = {
        {path("missing"), path("other")},
        {path("source"), path("missing/copy")},
        {path("folder"), path("folder_copy")},
        {path("source"), "/dev/full"},
    };
    for (Case const& c : failures)
        EXPECT_EQ(__tamil_file_copy(c.source.c_str(), c.destination.c_str()), 0) << c.source << " -> " << c.destination;
    // A copy whose source cannot be opened or read must leave no destination behind; a size of -1
    // shows that there is none.
    EXPECT_EQ(__tamil_file_size(path("other").c_str()), -1);
    EXPECT_EQ(__tamil_file_size(path("folder_copy").c_str()), -1);
}

TEST_F(FileHelpers, ExistsIsWhatOpensForReading) {
    write("there", "x");
    ASSERT_EQ(mkdir(path("folder").c_str(), 0755), 0);
    EXPECT_EQ(__tamil_file_exists(path("there").c_str()), 1);
    // A folder exists by this helper although its size is -1 and its text is empty, because it can
    // be opened for reading.
    EXPECT_EQ(__tamil_file_exists(path("folder").c_str()), 1);
    EXPECT_EQ(__tamil_file_exists(path("missing").c_str()), 0);
    EXPECT_EQ(__tamil_file_exists(nullptr), 0);
}

// A working folder whose path does not fit the room gives the empty text, not undefined bytes.
TEST_F(FileHelpers, WorkingFolderOrTheEmptyTextWhenTooLong) {
    char* here = __tamil_current_folder();
    // With a null buffer getcwd allocates as much as the path needs, so it has no limit of its own
    // to share with the helper. The result is freed below, after it has served as the way back.
    char* real = getcwd(nullptr, 0);
    EXPECT_STREQ(here, real);
    EXPECT_TRUE(__tamil_is_text(word(here)));
    // Each round makes one level and then names the next, so after six rounds the last name has no
    // folder and is cut off again. The path is then 6 * 200 + 5 = 1205 characters beyond the
    // test's folder, while each single name stays within the usual limit of 255.
    std::string deep = folder + std::string(200, 'd');
    for (int level = 0; level < 6; ++level) {
        ASSERT_EQ(mkdir(deep.c_str(), 0755), 0);
        deep += "/" + std::string(200, 'd');
    }
    deep.resize(deep.rfind('/'));
    ASSERT_EQ(chdir(deep.c_str()), 0);
    std::string tooLong = __tamil_current_folder();
    // Goes back before the result is judged, so that later tests do not start in a folder that
    // TearDown removes.
    ASSERT_EQ(chdir(real), 0);
    free(real);
    EXPECT_EQ(tooLong, "");
}
