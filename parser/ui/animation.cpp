// Animation blocks: trigger, duration, easing curve and target values, each value a single token.
#include "parser/ui/widget_frame.h"

namespace {
const char kTriggerKey[] = "நிலைமை";
const char kDurationKey[] = "காலம்";
const char kCurveKey[] = "வகை";
const char kTargetsKey[] = "இலக்கு";

// A quoted text and a bare name are taken alike, so a trigger, a curve or a text target may be
// written either way.
bool isNameOrText(Token const& token) { return token.type == TokenType::IDENTIFIER || token.type == TokenType::STRING; }
}  // namespace

// Keys are known by their text alone, whatever kind the lexer gave them.
std::unique_ptr<AnimationNode> Parser::parseAnimation() {
    auto animation = std::make_unique<AnimationNode>();
    // Kept so that a missing parenthesis is reported where the block starts, even when the tokens
    // run out many lines later.
    int blockLine = peek().line;
    consume(TokenType::LPAREN, kMissingOpenParenthesis, blockLine);
    while (true) {
        skipLayout();
        if (atWidgetListEnd()) break;
        Token key = advance();
        skipLayout();
        if (key.text == kTriggerKey || key.text == kDurationKey || key.text == kCurveKey) {
            consume(TokenType::COLON, kMissingColon, -1);
            skipLayout();
            // Only the curve is strict: a value that is neither name nor text is reported at the
            // key's line. A duration that is no number, or a trigger that is neither name nor
            // text, is passed over and leaves its field unchanged.
            if (key.text == kCurveKey && !isNameOrText(peek())) பிழை(kInvalidAnimationKind, key.line);
            if (key.text == kDurationKey && check(TokenType::NUMBER)) {
                animation->duration = widgetFloat(peek());
            } else if (key.text == kTriggerKey && isNameOrText(peek())) {
                animation->trigger = peek().text;
            } else if (key.text == kCurveKey) {
                animation->curve = peek().text;
            }
            // The branches above only peek at the value, so this one step moves past it for all
            // three settings.
            if (!check(TokenType::RPAREN)) passOverToken();  // a ')' here still closes the block
        } else if (key.text == kTargetsKey) {
            // The colon after the targets word is optional, but the list's own parentheses are
            // not.
            if (check(TokenType::COLON)) advance();
            skipLayout();
            int listLine = peek().line;
            consume(TokenType::LPAREN, kMissingOpenParenthesis, listLine);
            while (true) {
                skipLayout();
                if (atWidgetListEnd()) break;
                std::string name = advance().text;
                skipLayout();
                consume(TokenType::COLON, kMissingColon, -1);
                skipLayout();
                // A repeated name replaces its earlier value of the same kind. A number and a text
                // under one name go to separate maps, so both stay.
                if (check(TokenType::NUMBER)) {
                    animation->numberTargets[name] = widgetFloat(peek());
                } else if (isNameOrText(peek())) {
                    animation->textTargets[name] = peek().text;
                }
                if (!check(TokenType::RPAREN)) passOverToken();
                skipLayout();
                passComma();
            }
            skipLayout();
            consume(TokenType::RPAREN, kMissingCloseParenthesis, listLine);
        } else if (check(TokenType::COLON)) {
            advance();  // an unknown setting and its one value token
            skipLayout();
            if (!check(TokenType::RPAREN)) passOverToken();
        } else if (!check(TokenType::RPAREN)) {
            passOverToken();
        }
        skipLayout();
        passComma();
    }
    consume(TokenType::RPAREN, kMissingCloseParenthesis, blockLine);
    return animation;
}
