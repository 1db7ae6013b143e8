// A widget's setting that its reader did not take, kept on the widget so that the build can name it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "parser/ast_base.h"

// A setting written on a widget that its reader did not take: a key the widget's entries or style group do not
// read, or a text style value of a kind its key does not take. Kept so that the build names it at its line.
struct UnreadSetting {
    enum class Why { NoSuchKey, WrongKind };
    std::string key;                     // as written, without a group's prefix
    int32_t line = 0;                    // of the key
    Why why = Why::NoSuchKey;
    std::unique_ptr<Expression> value;   // the value passed over when it was read; null when its tokens were skipped
};
