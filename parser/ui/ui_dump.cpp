// The tree dump's pictures of web-application and widget nodes.
#include "parser/ui/ui_dump.h"

#include <locale>
#include <sstream>

#include "parser/ast.h"
#include "parser/ast_dump.h"
#include "parser/ast_widgets.h"

namespace {

// writeWidget indexes this table with the alignment's enum value, so the order must follow the
// enum; a value added there needs its word at the same position here.
const char* const kAlignmentWords[] = {
    "மேல்_இடது", "மேல்_மையம்", "மேல்_வலது", "மைய_இடது", "மையம்", "மைய_வலது", "கீழ்_இடது", "கீழ்_மையம்", "கீழ்_வலது",
};

// Numbers print the same whatever locale the test runs under.
std::string number(float value) {
    // A new stream starts with the global locale, which could print 1.5 as "1,5". Default
    // formatting keeps six significant digits and drops trailing zeros, so 8.0 prints as "8".
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

void line(std::string& out, int depth, std::string const& content) {
    // Two spaces for each level: depth 2 indents by four. The newline is added here, so content
    // should not end with one.
    out += std::string(depth * 2, ' ') + content + "\n";
}

// A statement that is no web node goes through the core dump, shifted to the depth.
void writeAny(Statement const* statement, int depth, std::string& out) {
    // An empty slot still gets a line, so a lost child shows up as a difference and does not
    // vanish from the picture.
    if (!statement) return line(out, depth, "<null>");
    // This relies on writeWebNode appending nothing when it returns false. The two call each other
    // through writeWidget, which is how nested widgets get their depth.
    if (writeWebNode(*statement, depth, out)) return;
    std::istringstream lines(dumpStatement(*statement));
    for (std::string text; std::getline(lines, text);) line(out, depth, text);
}

// A widget as a value gets its own lines under the key; any other expression fits on the key's
// line. Entries appear in the map's iteration order.
void writeProperties(PropertyMap const& properties, int depth, std::string& out) {
    for (auto const& [key, value] : properties) {
        // A null value also casts to null, so it falls into the plain branch and prints "<null>".
        auto const* widget = dynamic_cast<WidgetNode const*>(value.get());
        if (!widget) {
            line(out, depth, "prop " + key + " = " + (value ? dumpExpression(*value) : "<null>"));
            continue;
        }
        line(out, depth, "prop " + key + ":");
        writeWebNode(*widget, depth + 1, out);
    }
}

// Shows only fields that differ from a default TextStyle, so a field set explicitly to its default
// looks the same as one never set. Each part begins with a space because the caller appends the
// result straight to a word; an empty result means the line is left out.
std::string textStyleText(TextStyle const& style) {
    TextStyle const defaults;
    std::string text;
    if (style.color != defaults.color) text += " color=" + style.color;
    if (style.fontSize != defaults.fontSize) text += " size=" + number(style.fontSize);
    if (style.fontWeight != defaults.fontWeight) text += " weight=" + style.fontWeight;
    if (style.textAlign != defaults.textAlign) text += " align=" + style.textAlign;
    if (style.fontFamily != defaults.fontFamily) text += " font=" + style.fontFamily;
    if (style.footnote) text += " footnote";
    return text;
}

// Duration and curve are printed even at their defaults. Text targets are quoted, so the text "1"
// cannot be mistaken for the number 1.
std::string animationText(AnimationNode const& animation) {
    std::string text = "animation duration=" + number(animation.duration) + " curve=" + animation.curve;
    if (!animation.trigger.empty()) text += " trigger=" + animation.trigger;
    for (auto const& [key, value] : animation.numberTargets) text += " " + key + "=" + number(value);
    for (auto const& [key, value] : animation.textTargets) text += " " + key + "=\"" + value + "\"";
    return text;
}

// What a subclass adds to the head line.
std::string classExtras(WidgetNode const& widget) {
    // Like the other extras, this begins with a space because it is joined directly to the line
    // number. A screen of 360 by 640 prints as "screen 360x640".
    if (auto const* header = dynamic_cast<HeaderNode const*>(&widget)) {
        ScreenConfig const& screen = header->screen;
        return " screen " + (screen.fitScreen ? std::string("fit") : number(screen.width) + "x" + number(screen.height));
    }
    if (auto const* padding = dynamic_cast<PaddingNode const*>(&widget)) return " padding=" + number(padding->padding);
    if (auto const* flexible = dynamic_cast<FlexibleNode const*>(&widget)) return " flex=" + std::to_string(flexible->flex);
    if (auto const* snack = dynamic_cast<SnackBarNode const*>(&widget)) {
        std::string text = " background=" + snack->background + " duration=" + std::to_string(snack->durationMs) +
                           " entry=" + snack->entryAnimation;
        // The content is also one of the children, found by comparing addresses, so only its
        // position is given here; its picture comes with the other children.
        for (size_t i = 0; i < snack->children.size(); ++i) {
            if (snack->children[i].get() == snack->content) text += " content=child" + std::to_string(i);
        }
        return text;
    }
    return "";
}

// The first matching cast wins, and a cast also matches derived classes, so a class must be tested
// before any base of it in this list. Stacks and wraps are built as bare WidgetNode objects and so
// print as "widget", told apart by the type that follows.
std::string className(WidgetNode const& widget) {
    if (dynamic_cast<HeaderNode const*>(&widget)) return "header";
    if (dynamic_cast<ColumnNode const*>(&widget)) return "column";
    if (dynamic_cast<RowNode const*>(&widget)) return "row";
    if (dynamic_cast<ContainerNode const*>(&widget)) return "container";
    if (dynamic_cast<PaddingNode const*>(&widget)) return "padding";
    if (dynamic_cast<ExpandedNode const*>(&widget)) return "expanded";
    if (dynamic_cast<FlexibleNode const*>(&widget)) return "flexible";
    if (dynamic_cast<GridViewNode const*>(&widget)) return "grid";
    if (dynamic_cast<ListViewNode const*>(&widget)) return "list";
    if (dynamic_cast<SnackBarNode const*>(&widget)) return "snackbar";
    return "widget";
}

// One head line, then the details one level deeper in a fixed order: alignment, text style,
// animation, properties, press statements, children. Tests compare this text whole, so moving a
// step changes expected pictures.
void writeWidget(WidgetNode const& widget, int depth, std::string& out) {
    line(out, depth, className(widget) + " " + widget.type + " @" + std::to_string(widget.Statement::line) +
                         classExtras(widget));
    // The top-left alignment is treated as the ordinary case and gets no line.
    if (widget.alignment != சீரமைப்பு_வகை::மேல்_இடது) {
        line(out, depth + 1, std::string("align ") + kAlignmentWords[static_cast<int>(widget.alignment)]);
    }
    std::string style = textStyleText(widget.textStyle);
    if (!style.empty()) line(out, depth + 1, "textstyle" + style);
    if (widget.animation) line(out, depth + 1, animationText(*widget.animation));
    writeProperties(widget.properties, depth + 1, out);
    if (!widget.pressStatements.empty()) {
        line(out, depth + 1, "press");
        for (auto const& statement : widget.pressStatements) writeAny(statement.get(), depth + 2, out);
    }
    for (auto const& child : widget.children) writeAny(child.get(), depth + 1, out);
}

// The check comes before the heading, so an absent part leaves no trace, where writeAny alone
// would print "<null>".
void writeSection(char const* name, Statement const* part, int depth, std::string& out) {
    if (!part) return;
    line(out, depth, name);
    writeAny(part, depth + 1, out);
}

}  // namespace

// The false branch must leave out untouched, since writeAny then writes the core dump in the same
// place. A new kind of web node needs a branch here, or it goes to that core dump.
bool writeWebNode(Statement const& node, int depth, std::string& out) {
    if (auto const* widget = dynamic_cast<WidgetNode const*>(&node)) {
        writeWidget(*widget, depth, out);
    } else if (auto const* app = dynamic_cast<WebAppNode const*>(&node)) {
        line(out, depth, "webapp " + app->name + " @" + std::to_string(app->line));
        writeProperties(app->properties, depth + 1, out);
        writeSection("database", app->database.get(), depth + 1, out);
        writeSection("header", app->header.get(), depth + 1, out);
        writeSection("body", app->body.get(), depth + 1, out);
        writeSection("logic", app->logic.get(), depth + 1, out);
    } else if (auto const* database = dynamic_cast<DatabaseManagerNode const*>(&node)) {
        line(out, depth, "database-manager @" + std::to_string(database->line));
        if (database->firebaseConfig) writeAny(database->firebaseConfig.get(), depth + 1, out);
    } else if (auto const* firebase = dynamic_cast<FirebaseConfigNode const*>(&node)) {
        line(out, depth, "firebase @" + std::to_string(firebase->line));
        writeProperties(firebase->config, depth + 1, out);
    } else if (auto const* logic = dynamic_cast<LogicBlockNode const*>(&node)) {
        line(out, depth, "logic-block @" + std::to_string(logic->line));
        // A block's statements are listed directly under the logic line, without a level for the
        // block itself. Anything else, null included, goes through writeAny.
        auto const* block = dynamic_cast<BlockStatement const*>(logic->block.get());
        if (!block) {
            writeAny(logic->block.get(), depth + 1, out);
        } else {
            for (auto const& statement : block->statements) writeAny(statement.get(), depth + 1, out);
        }
    } else {
        return false;
    }
    return true;
}

bool writeWidgetInline(Expression const& node, std::string& out) {
    auto const* widget = dynamic_cast<WidgetNode const*>(&node);
    if (!widget) return false;
    std::string picture;
    // Drawn into a separate string at depth 0, so the line joining below does not touch what out
    // already holds.
    writeWidget(*widget, 0, picture);
    // The lines joined with " | ", their indentation kept as nesting marks.
    std::string joined;
    // A column with one child, "column A @1" over "  widget B @2", becomes "{column A @1 |
    // widget B @2}". The final newline adds no empty piece.
    std::istringstream lines(picture);
    for (std::string text; std::getline(lines, text);) joined += (joined.empty() ? "" : " | ") + text;
    out += "{" + joined + "}";
    return true;
}
