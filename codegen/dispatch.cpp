// The dispatch room: each statement and expression node goes to its visitor by its dynamic type.
#include <llvm/IR/Constants.h>

#include "codegen/builtins/web_builtins.h"
#include "codegen/llvm_generator.h"
#include "codegen/ui/page_nodes.h"
#include "parser/ast_expressions.h"
#include "parser/ast_statements.h"
#include "parser/ast_web_app.h"

namespace {
// Kinds that emit nothing here: they belong to the web description or to the
// realtime database, or are definitions, which only the top level emits.
bool emitsNothing(Statement const* s) {
    return as<PassStatement>(s) || as<BoxStyleNode>(s) || as<StyleNode>(s) || as<DatabaseManagerNode>(s) ||
           as<FirebaseConfigNode>(s) || as<RTDBUpdateStatement>(s) || as<RTDBReadStatement>(s) ||
           as<RTDBDeleteStatement>(s) || as<SetStateStatement>(s);
}

// A web application or a widget: only the web runtime draws them, so a
// console program that holds one, wherever it stands, is refused at its line
// rather than linked against drawing functions it does not have.
bool describesPage(Statement const* s) {
    return as<WebAppNode>(s) || isWidgetKind(s->nodeKind()) || as<LogicBlockNode>(s);
}

std::string pageWord(Statement const* s) {
    return isWidgetKind(s->nodeKind()) ? irvam_ui::widgetWord(s) : "வலைதளம்";
}
}  // namespace

void LLVMGenerator::visitStatement(Statement const* s) {
    // A database read outside a web application would otherwise pass in silence.
    if (auto const* read = as<RTDBReadStatement>(s); read && !webMode) refuseRealtimeDatabase(read->path ? read->path->line : s->line);
    if (!s || emitsNothing(s)) return;
    // Code behind a jump or a run-time error in the same block goes to a
    // block of its own, which no branch reaches.
    ensureOpenBlock();
    if (auto const* n = as<PrintStatement>(s)) return visitPrintStatement(n);
    if (auto const* n = as<VarDeclaration>(s)) return visitVarDeclaration(n);
    if (auto const* n = as<IfStatement>(s)) return visitIfStatement(n);
    if (auto const* n = as<WhileStatement>(s)) return visitWhileStatement(n);
    if (auto const* n = as<ForStatement>(s)) return visitForStatement(n);
    if (auto const* n = as<SwitchStatement>(s)) return visitSwitchStatement(n);
    if (auto const* n = as<WaitStatement>(s)) return visitWaitStatement(n);
    if (auto const* n = as<BreakStatement>(s)) return visitBreakStatement(n);
    if (auto const* n = as<ContinueStatement>(s)) return visitContinueStatement(n);
    if (auto const* n = as<ReturnStatement>(s)) return visitReturnStatement(n);
    if (auto const* n = as<BlockStatement>(s)) {
        for (auto const& inner : n->statements) visitStatement(inner.get());
        return;
    }
    if (auto const* n = as<ExpressionStatement>(s)) {
        visitExpression(n->expression.get());
        return;
    }
    if (auto const* n = as<CompoundAssignmentStatement>(s)) return visitCompoundAssignmentStatement(n);
    if (auto const* n = as<IncrementStatement>(s)) return visitIncrementStatement(n);
    if (auto const* n = as<TryCatchStatement>(s)) return visitTryCatchStatement(n);
    if (describesPage(s)) requireWebApplication(*this, pageWord(s), s->line);
    if (auto const* n = as<WebAppNode>(s)) return visitWebAppNode(n);
    if (irvam_ui::visitWidgetStatement(*this, s)) return;
    if (auto const* n = as<LogicBlockNode>(s)) return visitLogicBlockNode(n);
}

llvm::Value* LLVMGenerator::visitExpression(Expression const* e) {
    while (auto const* group = as<GroupingExpression>(e)) e = group->inner.get();
    if (!e) return nullptr;
    if (auto const* n = as<NumberLiteral>(e)) return visitNumberLiteral(n);
    if (auto const* n = as<DoubleLiteral>(e)) return visitDoubleLiteral(n);
    if (auto const* n = as<StringLiteral>(e)) return visitStringLiteral(n);
    if (auto const* n = as<CharLiteral>(e)) return visitCharLiteral(n);
    if (auto const* n = as<BooleanLiteral>(e)) return visitBooleanLiteral(n);
    if (auto const* n = as<VariableAccess>(e)) return visitVariableAccess(n);
    if (auto const* n = as<BinaryExpression>(e)) return visitBinaryExpression(n);
    if (auto const* n = as<UnaryExpression>(e)) return visitUnaryExpression(n);
    if (auto const* n = as<LogicalExpression>(e)) return visitLogicalExpression(n);
    if (auto const* n = as<TernaryExpression>(e)) return visitTernaryExpression(n);
    if (auto const* n = as<CallExpression>(e)) return visitCallExpression(n);
    if (auto const* n = as<AssignmentExpression>(e)) return visitAssignmentExpression(n);
    if (auto const* n = as<GetExpression>(e)) return visitGetExpression(n);
    if (auto const* n = as<SetMemberExpression>(e)) return visitSetMemberExpression(n);
    if (auto const* n = as<ListLiteral>(e)) return visitListLiteral(n);
    if (auto const* n = as<MapLiteral>(e)) return visitMapLiteral(n);
    if (auto const* n = as<IndexExpression>(e)) return visitIndexExpression(n);
    if (auto const* n = as<LambdaExpression>(e)) return visitLambdaExpression(n);
    if (auto const* n = as<ColorExpression>(e)) return visitColorExpression(n);
    if (auto const* n = as<RTDBInsertExpression>(e)) return visitRTDBInsertExpression(n);
    if (auto const* n = as<RTDBUpdateExpression>(e)) return visitRTDBUpdateExpression(n);
    if (auto const* n = as<RTDBDeleteExpression>(e)) return visitRTDBDeleteExpression(n);
    refusePageValue(e);
    return nullptr;
}

// A widget or a percentage has a value only on a page: a console program that
// uses one as a value is refused at its line, as a widget statement is.
void LLVMGenerator::refusePageValue(Expression const* e) {
    if (isWidgetKind(e->nodeKind())) {
        auto const* widget = dynamic_cast<Statement const*>(e);
        requireWebApplication(*this, irvam_ui::widgetWord(widget), widget->line);
    } else if (auto const* n = as<PercentageLiteral>(e)) {
        requireWebApplication(*this, n->value, e->line);
    }
}

llvm::Value* LLVMGenerator::visitGroupingExpression(GroupingExpression const* e) {
    return visitExpression(e->inner.get());
}

void LLVMGenerator::visitLogicBlockNode(LogicBlockNode const* n) {
    if (!n) return;
    if (auto const* block = as<BlockStatement>(n->block.get())) {
        for (auto const& s : block->statements) visitStatement(s.get());
    }
}
