// Variable declarations and the value kind they record, seen through how values print.
#include "tests/llvm/statements_test_support.h"

namespace {
using namespace statements_test;

std::unique_ptr<Expression> listOf(std::vector<std::string> const& numbers) {
    auto list = make<ListLiteral>();
    for (auto const& n : numbers) list->elements.push_back(number(n));
    return list;
}

// Lists and maps print as collections only when the declaration recorded
// their kind; a copy takes the kind of what it copies.
TEST(Declarations, RecordInferredKinds) {
    MapLiteral::Entries entries;
    entries.emplace_back("க", number("1"));
    Program program = programOf(
        declare("எண்_மதிப்பு", number("5")), print(variable("எண்_மதிப்பு")),
        declare("தசம_மதிப்பு", make<DoubleLiteral>("2.5")), print(variable("தசம_மதிப்பு")),
        declare("உரை_மதிப்பு", make<StringLiteral>("உரை")), print(variable("உரை_மதிப்பு")),
        declare("பட்டி", listOf({"1", "2"})), print(variable("பட்டி")),
        declare("அகராதி", make<MapLiteral>(std::move(entries))), print(variable("அகராதி")),
        declare("நகல்", variable("பட்டி")), print(variable("நகல்")),
        declare("வெறுமை", nullptr), print(variable("வெறுமை")));
    RunResult r = runTree(program);
    EXPECT_EQ(r.status, 0) << r;
    EXPECT_EQ(r.out, "5\n2.500000\nஉரை\n[1, 2]\n{\"க\": 1}\n[1, 2]\n0\n") << r;
}

TEST(Declarations, ConstantNamesAreProtected) {
    auto reassign = [](std::string const& name) {
        auto assignment = make<AssignmentExpression>(name, Token{TokenType::ASSIGN, "=", 5}, number("2"));
        assignment->line = 5;
        return make<ExpressionStatement>(std::move(assignment));
    };
    Program constant = programOf(declare("மாறிலி_அ", number("1")), reassign("மாறிலி_அ"));
    expectDiagnostic(runTree(constant), "ஞவ-315", 5, "மாறிலியை மீண்டும் மாற்ற முடியாது: மாறிலி_அ");

    Program plain = programOf(declare("மாறிலிகள்", number("1")), reassign("மாறிலிகள்"), print(variable("மாறிலிகள்")));
    RunResult r = runTree(plain);
    EXPECT_EQ(r.status, 0) << r;
    EXPECT_EQ(r.out, "2\n") << r;
}

// A kind recorded for a name in one function must not describe the variable
// of that name that another function makes.
TEST(Declarations, RecordedKindsStayWithTheirFunction) {
    RunResult r = llvm_test::inChild([] {
        Program empty;
        LLVMGenerator g(empty, {}, {}, {}, "", llvm_test::kFileName);
        g.generate();
        g.varTypes["பட்டி"] = VarType::LIST;  // left by an earlier function's body
        g.namedValues.clear();
        auto* type = llvm::FunctionType::get(g.i64Ty(), false);
        auto* f = llvm::Function::Create(type, llvm::GlobalValue::InternalLinkage, "வேறு_செயல்", *g.module);
        g.builder.SetInsertPoint(llvm::BasicBlock::Create(g.context, "தொடக்க_பிளாக்", f));
        AssignmentExpression assignment("பட்டி", Token{TokenType::ASSIGN, "=", 1}, number("5"));
        g.visitExpression(&assignment);
        std::cout << (g.varTypes.count("பட்டி") ? "recorded" : "none");
    });
    EXPECT_EQ(r.out, "none") << r;
}

}  // namespace
