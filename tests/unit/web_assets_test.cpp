// Web assets: the search, keeping source-given names inside the project, collection, copies, data pack and loader.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>

#include "driver/web/asset_search.h"
#include "driver/external_commands.h"
#include "driver/web/data_pack.h"
#include "parser_test_support.h"
#include "web_test_support.h"

namespace {

using parser_test::parseText;
using web_test::exists;
using web_test::readFile;
using web_test::WorkFolder;
using web_test::writeFile;

// HOME's folders are candidates too; each test chooses HOME itself.
class AssetSearch : public ::testing::Test {
protected:
    // Replaces HOME with a folder outside the working folder, so that files in the real home of
    // whoever runs the tests cannot satisfy a search.
    void SetUp() override { setenv("HOME", work_.outside("home").c_str(), 1); }
    WorkFolder work_;
};

// The arguments are the written name, the source's folder and the install folder. Files pile up
// from step to step, so each new expectation also has to hold with the earlier candidates still
// present.
TEST_F(AssetSearch, FindsTheFirstCandidateThatIsAFile) {
    writeFile("logo.png", "x");
    EXPECT_EQ(findExistingAsset("logo.png", ".", ""), "logo.png");
    writeFile("assets/images/a.png", "x");
    writeFile("src/a.png", "x");
    // Both assets/images/a.png and src/a.png exist here. The path under assets wins over the bare
    // file name beside the source.
    EXPECT_EQ(findExistingAsset("/images/a.png", "src", ""), "assets/images/a.png");
    writeFile("src/x.png", "x");
    // Nothing exists at assets/x.png, so the search falls back to the file name alone in the
    // source's folder.
    EXPECT_EQ(findExistingAsset("assets/x.png", "src", ""), "src/x.png");
    writeFile("வெளியீடு/assets/limages/bg.jpg", "x");
    EXPECT_EQ(findExistingAsset("assets/limages/bg.jpg", ".", ""), "வெளியீடு/assets/limages/bg.jpg");
    writeFile("pic.png", "x");
    // The written name is two slashes and a backslash before pic.png; a mixed run of leading
    // separators is dropped as a whole.
    EXPECT_EQ(findExistingAsset("//\\pic.png", ".", ""), "pic.png");
    writeFile("app/assets/only.png", "x");
    EXPECT_EQ(findExistingAsset("only.png", ".", "app"), "app/assets/only.png");
    // The same name without an install folder finds nothing, which proves that the hit above came
    // from the install folder's assets.
    EXPECT_EQ(findExistingAsset("only.png", ".", ""), "");
}

TEST_F(AssetSearch, EmptyNamesFoldersAndHomeFolders) {
    EXPECT_EQ(findExistingAsset("", ".", ""), "");
    // A lone slash is empty once its leading separator is gone, so it must act like the empty name
    // and not match the folder itself.
    EXPECT_EQ(findExistingAsset("/", ".", ""), "");
    // A folder can carry an image's name; only a regular file counts as found.
    web_test::fs::create_directories("folder.png");
    EXPECT_EQ(findExistingAsset("folder.png", ".", ""), "");
    std::string const home = std::getenv("HOME");
    writeFile(home + "/Irvam-SDK-v0.3-Linux/assets/kit.png", "x");
    EXPECT_EQ(findExistingAsset("kit.png", ".", ""), home + "/Irvam-SDK-v0.3-Linux/assets/kit.png");
    // With HOME unset getenv gives null, and the search must simply go without the home
    // candidates. The kit.png found a moment ago is then out of reach.
    unsetenv("HOME");
    EXPECT_EQ(findExistingAsset("kit.png", ".", ""), "");
}

// checkAssetName looks only at the text of the name, while findContainedAsset also looks at where
// the file really lies. The first half covers the text rule, the second the files.
TEST_F(AssetSearch, SourceNamesStayInsideTheProject) {
    EXPECT_EQ(checkAssetName("a/b.png"), AssetNameProblem::None);
    // Only a whole step of ".." is a parent step; two dots inside a file name are ordinary
    // characters.
    EXPECT_EQ(checkAssetName("a..b.png"), AssetNameProblem::None);
    EXPECT_EQ(checkAssetName("/etc/passwd"), AssetNameProblem::None);
    EXPECT_EQ(checkAssetName("/../x.png"), AssetNameProblem::ParentStep);
    EXPECT_EQ(checkAssetName("../x.png"), AssetNameProblem::ParentStep);
    EXPECT_EQ(checkAssetName("a/../../x.png"), AssetNameProblem::ParentStep);
    // A backslash separates steps too, otherwise this name would pass as one odd file name.
    EXPECT_EQ(checkAssetName("a\\..\\x.png"), AssetNameProblem::ParentStep);

    std::string const outside = work_.outside("elsewhere");
    writeFile(outside + "/secret.png", "s");
    // The link's own name has no parent step and lies in the project, so only resolving it shows
    // that its target is outside.
    web_test::fs::create_symlink(outside + "/secret.png", "inside.png");
    writeFile("install/assets/lib.png", "x");
    writeFile("fine.png", "x");
    std::ostringstream warnings;
    EXPECT_EQ(findContainedAsset("fine.png", ".", "install", warnings), "fine.png");
    EXPECT_EQ(findContainedAsset("lib.png", ".", "install", warnings), "install/assets/lib.png");
    // Leading slashes name the project's own files, a whole path into it too.
    writeFile("assets/images/only.png", "x");
    EXPECT_EQ(findContainedAsset("/images/only.png", ".", "install", warnings), "assets/images/only.png");
    EXPECT_EQ(findContainedAsset("//\\fine.png", ".", "install", warnings), "fine.png");
    // A full path that leads into the project comes back as the path relative to it.
    EXPECT_EQ(findContainedAsset(work_.path() + "/fine.png", ".", "install", warnings), "fine.png");
    EXPECT_EQ(warnings.str(), "");
    // The home folders are searched but not trusted.
    writeFile(std::string(std::getenv("HOME")) + "/Irvam-SDK-v0.3-Linux/assets/kit.png", "x");
    // These fail for different reasons: a link leading out, parent steps, absolute paths
    // elsewhere, and a file that exists only under HOME.
    for (std::string const& refused : {std::string("inside.png"), std::string("../elsewhere/secret.png"),
                                       std::string("/etc/hostname"), outside + "/secret.png",
                                       std::string("/../elsewhere/secret.png"), std::string("kit.png")}) {
        // A fresh stream for each name, so that a warning for one cannot hide a silent refusal of
        // the next.
        std::ostringstream refusal;
        EXPECT_EQ(findContainedAsset(refused, ".", "install", refusal), "") << refused;
        EXPECT_NE(refusal.str(), "") << refused;
    }
}

// The repeated b.png collapses in the set. The picture whose path is the variable பெயர் adds
// nothing: only literal names are collected, so v.png stays out although the variable holds it.
TEST(AssetCollection, NamesOfImagesIconsAndFontsOnce) {
    auto parsed = parseText(
        "வலைதளம் அ(\n"
        "    தலைமை(சின்னம்: \"i.png\", பின்னணிபடம்: \"bg.jpg\")\n"
        "    குமரி(\n"
        "        நெடுவரிசை(\n"
        "            படம்(பாதை: \"b.png\"),\n"
        "            படம்(பாதை: \"b.png\"),\n"
        "            உரை(\"x\", உரைபாணி(எழுத்துரு: \"fonts/x.ttf\")),\n"
        "            படம்(பாதை: பெயர்),\n"
        "            படம்(\"c.png\"),\n"
        "            Image(\"d.png\"),\n"
        "            வட்டபடம்(\"AB\")\n"
        "        )\n"
        "    )\n"
        "    வரையறை(\n        பெயர் = \"v.png\"\n    )\n"
        ")\n");
    EXPECT_EQ(collectAssetNames(parsed.program), (std::set<std::string>{"b.png", "bg.jpg", "c.png", "d.png", "fonts/x.ttf", "i.png"}))
        << "a picture's bare first value is its path; an avatar's is its initials, no file";
}

// The files a data pack's loader makes, run with node as a page runs it: by name, their bytes, for each way the
// loader meets the runtime (before its file system exists and after).
std::map<std::string, std::map<std::string, std::string>> filesTheLoaderMakes(std::string const& loaderText) {
    writeFile("loader.js", loaderText);
    int const status = runCommand({IRVAM_NODE, std::string(IRVAM_SOURCE_DIR) + "/tests/unit/data_pack/run_loader.cjs",
                                   "loader.js", "made"});
    EXPECT_EQ(status, 0) << "node (" << IRVAM_NODE << ") ran the loader";
    std::map<std::string, std::map<std::string, std::string>> made;
    for (std::string const way : {"late", "early"}) {
        // With an error code a missing folder gives an empty walk instead of an exception. The
        // caller then sees an empty map and fails on a comparison that shows what was expected.
        std::error_code missing;
        for (auto const& entry : web_test::fs::recursive_directory_iterator("made/" + way, missing)) {
            // The leading slash turns a path below the output folder into the absolute name the
            // file has in the runtime's file system.
            if (entry.is_regular_file())
                made[way]["/" + entry.path().lexically_relative("made/" + way).string()] = readFile(entry.path());
        }
    }
    return made;
}

// An image whose file is nowhere is skipped and named once at the line of the first widget that draws it; a found
// image, a web address, a name refused for its ".." and an icon or font that names no file are not.
TEST(AssetCollection, AMissingImageIsNamedAtItsLine) {
    WorkFolder work;
    writeFile("here.png", "H");
    auto parsed = parseText(
        "வலைதளம் சோதனை(\n"
        "    தலைமை(இணைய_தலைப்பு: \"t\")\n"
        "    குமரி(\n"
        "        நெடுவரிசை(\n"
        "            படம்(பாதை: \"here.png\"),\n"
        "            படம்(\"gone.png\"),\n"
        "            படம்(பாதை: \"gone.png\"),\n"
        "            படம்(பாதை: \"https://x/y.png\"),\n"
        "            படம்(பாதை: \"../up.png\"),\n"
        "            உரை(\"x\", சின்னம்: \"home\", உரைபாணி(எழுத்துரு: \"Arial\"))\n"
        "        )\n"
        "    )\n"
        "    வரையறை(\n        எண் = 1\n    )\n"
        ")\n");
    // collectAssetNames fills lines and findAssets reads it, so the same object has to pass
    // through both, in this order.
    ImageLines lines;
    std::set<std::string> const names = collectAssetNames(parsed.program, &lines);
    std::ostringstream warnings;
    std::vector<FoundAsset> const assets = findAssets(names, ".", "", warnings, lines);
    ASSERT_EQ(assets.size(), 1u);
    EXPECT_EQ(assets[0].name, "here.png");
    std::string const said = warnings.str();
    EXPECT_NE(said.find("⚠️  வரி 6: ஊடகக் கோப்பு 'gone.png' கிடைக்கவில்லை"), std::string::npos) << said;
    // Searches again from one past the first hit; finding nothing means the name occurs once,
    // although two widgets draw it.
    EXPECT_EQ(said.find("gone.png", said.find("gone.png") + 1), std::string::npos) << "named once\n" << said;
    // The phrase for a missing file may occur once in the whole output, so neither the web address
    // nor the icon "home" nor the font "Arial" is reported.
    EXPECT_EQ(said.find("கிடைக்கவில்லை", said.find("கிடைக்கவில்லை") + 1), std::string::npos) << said;
    EXPECT_NE(said.find("'../up.png' '..'"), std::string::npos) << "refused, not called missing\n" << said;
}

TEST(DataPack, TheLoaderMakesEachPackedFileByteForByte) {
    WorkFolder work;
    std::string const logo(1000, 'L');
    std::string background;
    // 7 is odd, so i * 7 runs through all 256 byte values in every 256 steps; 2000 steps cover the
    // range seven times over, zero bytes and line ends included.
    for (int i = 0; i < 2000; ++i) background += static_cast<char>(i * 7);  // every byte value, not only text
    std::string const quoted = "படம் \"௧\"";
    writeFile("logo.png", logo);
    writeFile("assets/images/bg.jpg", background);
    writeFile("அ b/" + quoted + ".png", "Q");
    std::ostringstream warnings;
    std::vector<FoundAsset> const assets =
        findAssets({"logo.png", "assets/images/bg.jpg", "அ b/" + quoted + ".png", "https://x/y.png"}, ".", "",
                   warnings);
    PackResult const pack = packAssets(assets, "index.data");
    ASSERT_TRUE(pack.ok) << pack.failure;
    // The names are a set, so the pack follows byte order and not the order written above:
    // "assets/..." first, then "logo.png", then the Tamil name. The bytes lie at 0 to 2000, 2000
    // to 3000 and 3000 to 3001. The web address adds none.
    EXPECT_EQ(readFile("index.data"), background + logo + "Q");
    // A file under its written name and its file name, so that either finds it.
    std::map<std::string, std::string> const expected = {
        {"/assets/images/bg.jpg", background}, {"/bg.jpg", background}, {"/logo.png", logo},
        {"/அ b/" + quoted + ".png", "Q"},     {"/" + quoted + ".png", "Q"}};
    auto made = filesTheLoaderMakes(pack.loaderText);
    EXPECT_EQ(made["late"], expected);
    EXPECT_EQ(made["early"], expected);
}

TEST(DataPack, NamesNeedingEscapesStayInsideTheirStrings) {
    // The slash after \x01 ends the hex escape. A hex digit in its place would be read as part of
    // the escape and change the byte under test.
    std::string const loader = assetLoaderText({{"/a\"b\\c\x01/d.png", 0, 1}}, 1);
    // The folder's name is written into the script separately from the file's, so it needs the
    // same escaping.
    EXPECT_NE(loader.find("Module['FS_createPath'](\"/\", \"a\\\"b\\\\c\\u0001\", true, true);"), std::string::npos);
    EXPECT_NE(loader.find("{ \"filename\": \"/a\\\"b\\\\c\\u0001/d.png\", \"start\": 0, \"end\": 1 }\n"),
              std::string::npos);
}

// The runtime opens the name as written: "/images/only.png" from the project's assets folder.
TEST(DataPack, ANameFromTheProjectsRootIsFoundInsideItAndPackedAsWritten) {
    WorkFolder work;
    writeFile("assets/images/only.png", "ONLY");
    std::ostringstream warnings;
    std::vector<FoundAsset> const assets = findAssets({"/images/only.png"}, ".", "", warnings);
    EXPECT_EQ(warnings.str(), "");
    ASSERT_EQ(assets.size(), 1u);
    PackResult const pack = packAssets(assets, "index.data");
    ASSERT_TRUE(pack.ok) << pack.failure;
    // Both names point at the same bytes, 0 to 4, so the second name makes the data file no
    // longer. The last argument is the total size.
    EXPECT_EQ(pack.loaderText, assetLoaderText({{"/images/only.png", 0, 4}, {"/only.png", 0, 4}}, 4));
    copyAssets(assets, "site");
    // The copy follows the written name without its slash, not the place under assets where the
    // file was found.
    EXPECT_EQ(readFile("site/images/only.png"), "ONLY");
}

// A data file left by an earlier pack must go when nothing is packed, or it would be published
// beside a script that does not load it.
TEST(DataPack, NothingToPackLeavesNoDataFile) {
    WorkFolder work;
    writeFile("index.data", "old");
    PackResult const none = packAssets({}, "index.data");
    EXPECT_TRUE(none.ok);
    EXPECT_EQ(none.loaderText, "");
    EXPECT_FALSE(exists("index.data"));
    writeFile("index.data", "old");
    // A file that disappears between the search and the pack is left out and is no failure; with
    // no other asset the result equals an empty pack.
    PackResult const vanished = packAssets({{"gone.png", "gone.png"}}, "index.data");
    EXPECT_TRUE(vanished.ok);
    EXPECT_EQ(vanished.loaderText, "");
    EXPECT_FALSE(exists("index.data"));
}

// The target folder does not exist, so the data file cannot be opened. Unlike a vanished asset
// this must be reported, with a reason.
TEST(DataPack, AFailedWriteFailsThePack) {
    WorkFolder work;
    writeFile("a.png", "x");
    PackResult const pack = packAssets({{"a.png", "a.png"}}, "no/such/folder/index.data");
    EXPECT_FALSE(pack.ok);
    EXPECT_NE(pack.failure, "");
}

TEST(AssetCopy, EachAssetUnderItsNameAndItsFileName) {
    WorkFolder work;
    writeFile("assets/images/bg.jpg", "new");
    writeFile("assets/font/f.ttf", "f");
    writeFile("site/bg.jpg", "kept");
    copyAssets({{"assets/images/bg.jpg", "assets/images/bg.jpg"}, {"assets/font/f.ttf", "assets/font/f.ttf"}},
               "site");
    EXPECT_EQ(readFile("site/assets/images/bg.jpg"), "new");
    // The copy under the bare file name gives way to a file already there, while the copy under
    // the full name is still made.
    EXPECT_EQ(readFile("site/bg.jpg"), "kept");
    // The font gets neither of its two copies, unlike the image beside it.
    EXPECT_FALSE(exists("site/assets/font/f.ttf"));
    EXPECT_FALSE(exists("site/f.ttf"));
}

}  // namespace
