// The terminal services: time stamps, the dashboard, and keys from standard input that is not a terminal.
#include "driver/server/terminal.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include <unistd.h>

namespace {

// Checks the shape of the log time stamp, the exact text of the dashboard, and key reading when
// standard input is a pipe. The dashboard is printed into a string stream, so its bytes can be
// compared without a terminal. The key test replaces descriptor 0 for the whole test process, so
// it has to put the old one back before it ends.
TEST(LogTimestamp, TwoDigitsEachColonSeparated) {
    EXPECT_TRUE(std::regex_match(getLogTimestamp(), std::regex("([01]\\d|2[0-3]):[0-5]\\d:[0-5]\\d")));
}

TEST(Dashboard, ByteForByteWithThePortAndFileName) {
    std::ostringstream out;
    printDevServerDashboard(out, 6932, "app.இர்வம்");
    EXPECT_EQ(out.str(),
              "\n"
              "\033[1;36m  ┌────────────────────────────────────────────────────────┐\033[0m\n"
              "\033[1;36m  │\033[0m          \033[1;33mஇர்வம் நேரடி இயங்குதளம் (பதிப்பு: 0.3)\033[0m        \033[1;36m│\033[0m\n"
              "\033[1;36m  └────────────────────────────────────────────────────────┘\033[0m\n\n"
              "  \033[1;32m➜\033[0m  \033[1;37mஉள்ளூர் முகவரி\033[0m :  \033[1;36mhttp://localhost:6932/\033[0m\n"
              "  \033[1;32m➜\033[0m  \033[1;37mமூலக் கோப்பு\033[0m   :  \033[1;35mapp.இர்வம்\033[0m\n"
              "  \033[1;32m➜\033[0m  \033[1;37mகண்காணிப்பு    \033[0m :  \033[1;32m🟢 நேரடிக் கண்காணிப்பு செயலில் உள்ளது (Live Reload)\033[0m\n"
              "  \033[1;32m➜\033[0m  \033[1;37mதொகுப்புப் பொறி\033[0m :  \033[1;33m⚡ இர்வம் வலைப் பொறி (Wasm Engine)\033[0m\n\n"
              "  \033[1;37m[ஊடாடும் குறுக்குவழிகள்]:\033[0m\n"
              "    \033[1;32m[r]\033[0m  மறுதொகுப்பு செய் (Hot Reload)\n"
              "    \033[1;36m[o]\033[0m  உலாவியில் திற (Open in Browser)\n"
              "    \033[1;33m[c]\033[0m  திரையைச் சுத்தப்படுத்து (Clear Screen)\n"
              "    \033[1;31m[q]\033[0m  சேவையகத்தை நிறுத்து (Quit)\n\n"
              "\033[90m  --------------------------------------------------------\033[0m\n"
              "\033[90m  நிகழ்நேரப் பதிவுகள்:\033[0m\n");
}

TEST(Dashboard, NoAddressWhenTheServerDidNotStart) {
    std::ostringstream out;
    // Port 0 means that no server is listening, so the page must carry the failure line in place
    // of an address.
    printDevServerDashboard(out, 0, "app.இர்வம்");
    EXPECT_EQ(out.str().find("http://"), std::string::npos);
    EXPECT_NE(out.str().find("🚨 சேவையகம் தொடங்கவில்லை"), std::string::npos);
}

// Standard input from a pipe: no raw mode, and bytes arrive one by one.
TEST(Keys, FromAPipeOneByteAtATimeThenNothing) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // Keeps the real standard input open under a second number, because the dup2 below closes
    // descriptor 0.
    int const savedInput = dup(STDIN_FILENO);
    dup2(ends[0], STDIN_FILENO);
    enableRawMode();
    EXPECT_FALSE(g_raw_mode_enabled);
    // The pipe is empty but its write end is open, so a blocking read would hang here.
    EXPECT_EQ(readKeyNonBlocking(), 0);
    ASSERT_EQ(write(ends[1], "rq", 2), 2);
    // Both bytes are already waiting, yet each call may take just one, or the 'q' would be lost.
    EXPECT_EQ(readKeyNonBlocking(), 'r');
    EXPECT_EQ(readKeyNonBlocking(), 'q');
    EXPECT_EQ(readKeyNonBlocking(), 0);
    close(ends[1]);
    EXPECT_EQ(readKeyNonBlocking(), 0);  // end of input
    disableRawMode();
    EXPECT_FALSE(g_raw_mode_enabled);
    dup2(savedInput, STDIN_FILENO);
    close(savedInput);
    close(ends[0]);
}

}  // namespace
