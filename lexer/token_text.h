// The token as the syntax tree keeps it: its text, its line and its kind, the kinds' list left to lexer/token.h.
#pragma once

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

// The kinds are listed in lexer/token.h. A token holds one without its holder
// seeing the list, so a new kind rebuilds only the code that reads kinds.
enum class TokenType : int32_t;
// The kind of a token not yet read: the list's END_OF_FILE takes this number.
inline constexpr int32_t kEndOfFileKindNumber = 146;

// A token's text. A program has several tokens a line and nearly every Tamil
// word is longer than a std::string keeps without the heap, so the text is kept
// inside the token below kInlineBytes and only a longer one (a long text
// literal) takes a heap block of its own, whose address then sits where the
// bytes would. Tokens are most of the front end's memory, so the token stays
// at 40 bytes: nine Tamil letters fit inline, which covers nearly every word.
// It reads like a string: it compares with strings and literals, joins with +,
// and converts to std::string and std::string_view.
class TokenText {
public:
    static constexpr size_t kInlineBytes = 28;

    TokenText() { bytes[0] = '\0'; }
    TokenText(std::string_view text) { assign(text); }
    TokenText(char const* text) : TokenText(std::string_view(text)) {}
    TokenText(std::string const& text) : TokenText(std::string_view(text)) {}
    TokenText(TokenText const& other) { assign(other.view()); }
    TokenText(TokenText&& other) noexcept { take(other); }
    TokenText& operator=(TokenText const& other) {
        if (this != &other) {
            release();
            assign(other.view());
        }
        return *this;
    }
    TokenText& operator=(TokenText&& other) noexcept {
        if (this != &other) {
            release();
            take(other);
        }
        return *this;
    }
    ~TokenText() { release(); }

    char const* data() const { return onHeap() ? heapBlock() : bytes; }
    char const* c_str() const { return data(); }  // always NUL-terminated
    size_t size() const { return length; }
    bool empty() const { return length == 0; }
    std::string_view view() const { return {data(), length}; }
    std::string str() const { return std::string(view()); }
    operator std::string_view() const { return view(); }
    operator std::string() const { return str(); }
    std::string substr(size_t at, size_t count = std::string::npos) const { return std::string(view().substr(at, count)); }
    char operator[](size_t at) const { return data()[at]; }

private:
    bool onHeap() const { return length >= kInlineBytes; }
    char* heapBlock() const {
        char* block;
        std::memcpy(&block, bytes, sizeof block);
        return block;
    }
    void assign(std::string_view text) {
        length = static_cast<uint32_t>(text.size());
        char* into = bytes;
        if (onHeap()) {
            into = new char[text.size() + 1];
            std::memcpy(bytes, &into, sizeof into);
        }
        if (!text.empty()) std::memcpy(into, text.data(), text.size());
        into[text.size()] = '\0';
    }
    // Inline bytes and a heap address move alike: all of the storage is copied.
    void take(TokenText& other) {
        length = other.length;
        std::memcpy(bytes, other.bytes, kInlineBytes);
        other.length = 0;
        other.bytes[0] = '\0';
    }
    void release() {
        if (onHeap()) delete[] heapBlock();
        length = 0;
        bytes[0] = '\0';
    }

    uint32_t length = 0;
    char bytes[kInlineBytes];  // the text and its NUL, or the heap block's address
};
static_assert(TokenText::kInlineBytes >= sizeof(char*), "a heap address must fit where the bytes go");

// The operators take the token text as a deduced parameter: no other
// argument is ever converted into a TokenText to reach them, so comparisons
// of plain strings keep their standard meaning.
template <class T>
using IfTokenText = std::enable_if_t<std::is_same_v<T, TokenText>, bool>;

// Equality compares the lengths first: most comparisons are of a token with
// a keyword of another length.
template <class T, IfTokenText<T> = true>
bool operator==(T const& a, T const& b) { return a.view() == b.view(); }
template <class T, IfTokenText<T> = true>
bool operator==(T const& a, std::string_view b) { return a.view() == b; }
template <class T, IfTokenText<T> = true>
bool operator==(std::string_view a, T const& b) { return b.view() == a; }
template <class T, IfTokenText<T> = true>
bool operator!=(T const& a, T const& b) { return !(a == b); }
template <class T, IfTokenText<T> = true>
bool operator!=(T const& a, std::string_view b) { return !(a == b); }
template <class T, IfTokenText<T> = true>
bool operator!=(std::string_view a, T const& b) { return !(b == a); }
template <class T, IfTokenText<T> = true>
bool operator<(T const& a, T const& b) { return a.view().compare(b.view()) < 0; }

template <class T, IfTokenText<T> = true>
std::string operator+(T const& a, std::string_view b) { return a.str().append(b); }
template <class T, IfTokenText<T> = true>
std::string operator+(T const& a, char b) { return a.str() + b; }
template <class T, IfTokenText<T> = true>
std::string operator+(std::string a, T const& b) { return std::move(a.append(b.view())); }
template <class T, IfTokenText<T> = true>
std::string operator+(char const* a, T const& b) { return std::string(a).append(b.view()); }
template <class T, IfTokenText<T> = true>
std::ostream& operator<<(std::ostream& out, T const& text) { return out << text.view(); }

struct Token {
    TokenType type = static_cast<TokenType>(kEndOfFileKindNumber);
    TokenText text;
    int32_t line = 1;
};
static_assert(sizeof(Token) == 40, "a token list is several times the size of its source; keep tokens small");
