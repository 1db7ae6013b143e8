// The defaults a named state is asked with before the program sets it: by the widgets that it shows, and by reads.
#include "codegen/ui/state_defaults.h"

#include <map>

#include "codegen/emitter.h"
#include "codegen/ui/widget_frame.h"
#include "codegen/ui/widget_settings.h"
#include "parser/ast_statements.h"
#include "parser/ast_web_app.h"
#include "parser/ast_widgets.h"

namespace irvam_ui {
namespace {

// Properties that name the named state deciding whether a widget shows; the first present decides.
const std::initializer_list<const char*>& kVisibilityKeys = setting_keys::Visibility;
const char* const kReviewPrefix = "review_";
const char* const kFirstReview = "review_1";
// Names of boxes that open on demand, read before any widget or the program set them.
const char* const kHiddenReadNames[] = {"add_task_modal", "userbox", "alrtbox"};

bool contains(std::string const& text, const char* part) { return text.find(part) != std::string::npos; }

// What a read of a name no widget shows asks with.
int32_t readDefaultWithoutWidget(std::string const& name) {
    if (oneOf(name, kHiddenReadNames) || contains(name, "modal")) return 0;
    if (contains(name, kReviewPrefix) && name != kFirstReview) return 0;
    return 1;
}

// The default of every name the page's widgets show, made once per program on the first read.
struct ShownNames {
    bool collected = false;
    std::map<std::string, int32_t> defaults;
};

void collectStatement(ShownNames& names, Statement const* s);

void collectBlock(ShownNames& names, BlockStatement const* block) {
    if (!block) return;
    for (auto const& s : block->statements) collectStatement(names, s.get());
}

void collectWidget(ShownNames& names, WidgetNode const& widget) {
    std::string name = visibilityName(widget);
    if (!name.empty()) {
        int32_t shown = defaultVisibility(widget, name);
        auto [entry, added] = names.defaults.emplace(name, shown);
        if (!added && shown == 0) entry->second = 0;
    }
    for (auto const& child : widget.children) collectStatement(names, child.get());
    for (auto const& [key, value] : widget.properties)
        if (auto const* inner = as<WidgetNode>(value.get())) collectWidget(names, *inner);
}

// Widgets stand in the page's tree, and in the conditionals and loops among its children.
void collectStatement(ShownNames& names, Statement const* s) {
    if (!s) return;
    if (auto const* widget = as<WidgetNode>(s)) return collectWidget(names, *widget);
    if (auto const* block = as<BlockStatement>(s)) return collectBlock(names, block);
    if (auto const* n = as<IfStatement>(s)) {
        collectStatement(names, n->thenBranch.get());
        return collectStatement(names, n->elseBranch.get());
    }
    if (auto const* n = as<WhileStatement>(s)) return collectBlock(names, n->body.get());
    if (auto const* n = as<ForStatement>(s)) return collectBlock(names, n->body.get());
    if (auto const* n = as<TryCatchStatement>(s)) {
        collectBlock(names, n->tryBlock.get());
        return collectBlock(names, n->catchBlock.get());
    }
    if (auto const* n = as<SwitchStatement>(s)) {
        for (auto const& arm : n->cases) collectBlock(names, arm.body.get());
        return collectBlock(names, n->defaultBlock.get());
    }
    if (auto const* app = as<WebAppNode>(s)) {
        collectStatement(names, app->header.get());
        collectStatement(names, app->body.get());
    }
}

}  // namespace

std::string visibilityName(WidgetNode const& node) {
    for (const char* key : kVisibilityKeys)
        if (hasProperty(node, key)) return extractStaticText(property(node, key));
    return "";
}

int32_t defaultVisibility(WidgetNode const& node, std::string const& name) {
    bool hidden = widgetWordStartsHidden(node.type) || contains(name, "modal") || contains(name, "drop");
    int32_t shown = hidden ? 0 : 1;
    // Of a row of reviews only the first shows at the start.
    if (contains(name, kReviewPrefix)) shown = (shown == 1 && name == kFirstReview) ? 1 : 0;
    return shown;
}

std::optional<int32_t> shownNameDefault(Emitter& g, std::string const& name) {
    ShownNames& names = g.roomState<ShownNames>();
    if (!names.collected) {
        names.collected = true;
        if (g.program)
            for (auto const& s : g.program->statements) collectStatement(names, s.get());
    }
    auto found = names.defaults.find(name);
    if (found == names.defaults.end()) return std::nullopt;
    return found->second;
}

int32_t namedStateReadDefault(Emitter& g, std::string const& name) {
    return shownNameDefault(g, name).value_or(readDefaultWithoutWidget(name));
}

}  // namespace irvam_ui
