// The browser script as the tool ships it against the C half: the frame input's byte offsets and the press states.
#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <regex>
#include <string>

#include "runtime/web/frame_facts.h"
#include "runtime/web/runtime_script.h"

namespace {

// The members of the script's object literal `var NAME = {key: number, ...};`, empty when it has none.
std::map<std::string, long> scriptObject(std::string const& name) {
    std::string const script(webRuntimeScript());
    std::smatch literal;
    std::regex const declaration("var " + name + " = \\{([^}]*)\\};");
    if (!std::regex_search(script, literal, declaration)) return {};
    std::map<std::string, long> members;
    std::string const body = literal[1];
    std::regex const member("([A-Za-z_][A-Za-z0-9_]*): *([0-9]+)");
    for (std::sregex_iterator it(body.begin(), body.end(), member), end; it != end; ++it)
        members[(*it)[1]] = std::stol((*it)[2]);
    return members;
}

TEST(ScriptFacts, FrameInputOffsetsAreThoseOfTheStruct) {
    std::map<std::string, long> expected;
#define IRVAM_FRAME_INPUT(type, name) expected[#name] = static_cast<long>(offsetof(struct irvam_frame_input, name));
#include "runtime/web/frame_facts.def"
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(scriptObject("INPUT"), expected);
}

TEST(ScriptFacts, PressStatesAreThoseOfTheCHalf) {
    std::map<std::string, long> expected;
#define IRVAM_PRESS_STATE(name, value) expected[#name] = IRVAM_PRESS_##name;
#include "runtime/web/frame_facts.def"
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(scriptObject("PRESS"), expected);
}

}  // namespace
