// The tree dump of web nodes: every class's own data shows, nested at the right depth.
#include <gtest/gtest.h>

#include "parser/ast.h"
#include "parser/ast_dump.h"
#include "parser/ast_widgets.h"

namespace {

std::unique_ptr<Expression> text(std::string value) { return std::make_unique<StringLiteral>(std::move(value)); }

// The tree is built from the leaves up, because each finished part is moved into its parent. After
// a move the local pointer is empty, so label, button and the others must get their properties,
// styles and lines before that.
TEST(UiDump, WebApplicationWithEveryPartShowsEachSection) {
    auto firebase = std::make_unique<FirebaseConfigNode>();
    firebase->config["apiKey"] = text("k");
    auto database = std::make_unique<DatabaseManagerNode>(std::move(firebase));

    PropertyMap headerProperties;
    headerProperties["தலைப்பு"] = text("முகப்பு");
    auto header = std::make_unique<HeaderNode>("தலைமை", std::move(headerProperties), StatementList{},
                                               ScreenConfig{false, 360, 640});

    auto label = std::make_unique<WidgetNode>("உரை", PropertyMap{}, StatementList{});
    label->properties["உரை"] = text("வணக்கம்");
    // 20.5 has an exact binary form, so the dump can print size=20.5 with no rounding digits.
    label->textStyle.fontSize = 20.5f;
    label->textStyle.fontWeight = "700";
    // WidgetNode serves both as a statement and as an expression, so the line is set through the
    // Statement part by name. That is the one the statement dump prints, here as @7.
    label->Statement::line = 7;
    auto button = std::make_unique<WidgetNode>("பொத்தான்", PropertyMap{}, StatementList{});
    std::vector<std::unique_ptr<Expression>> printed;
    printed.push_back(text("அழுத்தம்"));
    button->pressStatements.push_back(std::make_unique<PrintStatement>(std::move(printed)));
    button->animation = std::make_unique<AnimationNode>();
    button->animation->duration = 300;
    button->animation->numberTargets["அகலம்"] = 2;
    button->properties["style_பின்னணி"] = text("#ffffff");
    // A widget used as a property value has a subtree of its own, so the dump ends the property
    // line with a colon and nests the widget below it instead of writing "= value".
    button->properties["குழந்தை"] = std::make_unique<WidgetNode>("படம்", PropertyMap{}, StatementList{});
    StatementList columnChildren;
    columnChildren.push_back(std::move(label));
    columnChildren.push_back(std::move(button));
    auto column = std::make_unique<ColumnNode>(std::move(columnChildren), சீரமைப்பு_வகை::மையம்);

    auto block = std::make_unique<BlockStatement>();
    block->statements.push_back(std::make_unique<PassStatement>());
    auto logic = std::make_unique<LogicBlockNode>(std::move(block));

    WebAppNode app("கடை", std::move(database), std::move(header), std::move(column), std::move(logic));
    // Only app and label are given a line; the other nodes keep the default and show @0.
    app.line = 1;
    // Nesting costs two spaces a level. The image widget sits at ten: body, column, button,
    // property, then the widget itself.
    EXPECT_EQ(dumpStatement(app),
              "webapp கடை @1\n"
              "  database\n"
              "    database-manager @0\n"
              "      firebase @0\n"
              "        prop apiKey = \"k\"\n"
              "  header\n"
              "    header தலைமை @0 screen 360x640\n"
              "      prop தலைப்பு = \"முகப்பு\"\n"
              "  body\n"
              "    column நெடுவரிசை @0\n"
              "      align மையம்\n"
              "      widget உரை @7\n"
              "        textstyle size=20.5 weight=700\n"
              "        prop உரை = \"வணக்கம்\"\n"
              "      widget பொத்தான் @0\n"
              "        animation duration=300 curve=linear அகலம்=2\n"
              "        prop style_பின்னணி = \"#ffffff\"\n"
              "        prop குழந்தை:\n"
              "          widget படம் @0\n"
              "        press\n"
              "          print \"அழுத்தம்\"\n"
              "  logic\n"
              "    logic-block @0\n"
              "      pass\n");
}

TEST(UiDump, SubclassesShowTheirOwnMembers) {
    StatementList children;
    children.push_back(std::make_unique<WidgetNode>("உரை", PropertyMap{}, StatementList{}));
    auto snack = std::make_unique<SnackBarNode>(std::move(children));
    // content is a plain pointer to a child the snack bar already owns, so it is taken after the
    // children have moved in. The dump names that child by its index, child0, and prints the
    // widget itself once, as a child.
    snack->content = snack->children[0].get();
    EXPECT_EQ(dumpStatement(*snack),
              "snackbar அறிவிப்பு_பட்டை @0 background=#333333 duration=3000 entry=கீழ்_இருந்து_மேல் content=child0\n"
              "  widget உரை @0\n");
    PaddingNode padding;
    padding.padding = 8;
    EXPECT_EQ(dumpStatement(padding), "padding உள்_இவெ @0 padding=8\n");
    FlexibleNode flexible(2, {});
    EXPECT_EQ(dumpStatement(flexible), "flexible நெகிழ்வு @0 flex=2\n");
    // The list's name comes from the constructor argument, so a carousel is still dumped as a
    // list, with its own name after the word.
    ListViewNode carousel({}, "கேரோசல்");
    EXPECT_EQ(dumpStatement(carousel), "list கேரோசல் @0\n");
}

// An expression must fit in one line, so the line breaks of the widget's dump become " | " inside
// braces. The nested line keeps its two-space indent, which is why three spaces follow the bar.
TEST(UiDump, WidgetInExpressionSlotIsOneLine) {
    WidgetNode widget("உரை", PropertyMap{}, StatementList{});
    widget.properties["உரை"] = text("அ");
    EXPECT_EQ(dumpExpression(widget), "{widget உரை @0 |   prop உரை = \"அ\"}");
}

}  // namespace
