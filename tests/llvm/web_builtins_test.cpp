// The web built-ins at IR level: the runtime calls each emits in a web application, and their refusal in console programs.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <llvm/IR/Constants.h>
#include <llvm/IR/GlobalVariable.h>
#include <llvm/IR/Instructions.h>
#include <llvm/Support/raw_ostream.h>

#include "tests/llvm/statements_test_support.h"

namespace {

using llvm_test::RunResult;

// A global's name without the ".N" that LLVM adds to repeated names.
std::string baseName(llvm::Value const* value) {
    std::string name = value->getName().str();
    size_t dot = name.rfind('.');
    if (dot != std::string::npos && name.find_first_not_of("0123456789", dot + 1) == std::string::npos)
        name.erase(dot);
    return name;
}

// The runtime's calls a built-in makes, and program calls (to see what is evaluated);
// not the page set-up nor the memory a list literal takes.
bool describedFunction(llvm::StringRef name) {
    if (name.startswith("irvam_web_") || name == "irvam_malloc") return false;
    return name.startswith("irvam_") || name.startswith("fn_");
}

// An argument as the tests write it: a constant text as its IR name and
// contents (str_lit"k"), a constant number as its value, a call as the
// call, a conversion by its instruction name and operand, a load as "load".
std::string describe(llvm::Value const* value);

std::string describeCall(llvm::CallInst const* call) {
    std::string text = call->getCalledFunction() ? call->getCalledFunction()->getName().str() : "?";
    text += "(";
    for (unsigned i = 0; i < call->arg_size(); ++i) text += (i ? ", " : "") + describe(call->getArgOperand(i));
    return text + ")";
}

std::string describe(llvm::Value const* value) {
    if (auto const* global = llvm::dyn_cast<llvm::GlobalVariable>(value)) {
        auto const* data = llvm::dyn_cast_or_null<llvm::ConstantDataSequential>(global->getInitializer());
        if (data && data->isCString()) return baseName(global) + "\"" + data->getAsCString().str() + "\"";
        if (llvm::isa<llvm::ConstantAggregateZero>(global->getInitializer())) return baseName(global) + "\"\"";
        return "@" + baseName(global);
    }
    if (auto const* number = llvm::dyn_cast<llvm::ConstantInt>(value)) return std::to_string(number->getSExtValue());
    if (auto const* decimal = llvm::dyn_cast<llvm::ConstantFP>(value))
        return std::to_string(decimal->getValueAPF().convertToDouble());
    if (auto const* call = llvm::dyn_cast<llvm::CallInst>(value)) return describeCall(call);
    if (llvm::isa<llvm::LoadInst>(value)) return "load";
    if (auto const* instruction = llvm::dyn_cast<llvm::Instruction>(value))
        return std::string(instruction->getOpcodeName()) + "(" + describe(instruction->getOperand(0)) + ")";
    return "%" + value->getName().str();
}

// The runtime and program calls of the web application's logic part, in
// order, one a line; a call whose value is used other than by a store is
// shown where it is used. A call's own IR name follows " -> ".
std::string logicCalls(LLVMGenerator& generator) {
    std::ostringstream lines;
    for (llvm::BasicBlock const& block : *generator.module->getFunction("main")) {
        for (llvm::Instruction const& instruction : block) {
            auto const* call = llvm::dyn_cast<llvm::CallInst>(&instruction);
            if (!call || !call->getCalledFunction() || !describedFunction(call->getCalledFunction()->getName()))
                continue;
            bool shownInside = false;
            for (llvm::User const* user : call->users()) shownInside |= !llvm::isa<llvm::StoreInst>(user);
            if (shownInside) continue;
            lines << describeCall(call);
            if (call->hasName()) lines << " -> " << call->getName().str();
            lines << "\n";
        }
    }
    return lines.str();
}

// A web application whose logic part is `logic`, generated in web mode; its logic calls.
RunResult webLogicCalls(std::string const& logic) {
    std::string source = "செயல் மதிப்பு():\n    திரும்பு 7\n"
                         "வலைதளம் சோதனை(\n    தலைமை(இணைய_தலைப்பு: \"சோதனை\")\n    குமரி()\n    வரையறை(\n" +
                         logic + "\n    )\n)\n";
    return llvm_test::inChild([&] {
        llvm_test::withGenerator(source, [](LLVMGenerator& generator) {
            generator.webMode = true;
            generator.generate();
            std::cout << logicCalls(generator);
        });
    });
}

struct CallCase {
    const char* logic;     // one statement of the logic part
    const char* expected;  // the calls it emits, one a line
};

void expectCalls(std::vector<CallCase> const& cases) {
    for (CallCase const& c : cases) {
        RunResult r = webLogicCalls(std::string("        ") + c.logic);
        ASSERT_EQ(r.status, 0) << c.logic << "\n" << statements_test::reportedCode(r) << "\n" << r.err;
        EXPECT_EQ(r.out, c.expected) << c.logic;
    }
}

TEST(WebServiceBuiltins, ClipboardStorageAndJson) {
    expectCalls({
        {"நகலெடு(\"உரை\")", "irvam_ui_copy_to_clipboard(str_lit\"உரை\")\n"},
        {"copy()", ""},
        {"உள்ளூர்_சேமி(\"k\", \"v\")", "irvam_ui_local_storage_set(str_lit\"k\", str_lit\"v\")\n"},
        {"local_storage_set(\"k\")", ""},
        // Arguments beyond those read are not evaluated.
        {"நினைவகம்_சேமி(\"k\", \"v\", மதிப்பு())", "irvam_ui_local_storage_set(str_lit\"k\", str_lit\"v\")\n"},
        {"உள்ளூர்_படி(\"k\")", "irvam_ui_local_storage_get(str_lit\"k\", def_empty\"\") -> storage_val\n"},
        {"local_storage_get(\"k\", \"இல்லை\")",
         "irvam_ui_local_storage_get(str_lit\"k\", str_lit\"இல்லை\") -> storage_val\n"},
        {"உள்ளூர்_நீக்கு(\"k\")", "irvam_ui_local_storage_remove(str_lit\"k\")\n"},
        {"local_storage_has(\"k\")", "irvam_ui_local_storage_has(str_lit\"k\") -> storage_has\n"},
        {"உள்ளூர்_அழி(மதிப்பு())", "irvam_ui_local_storage_clear()\n"},
        {"json_get(\"{}\", \"a.b\")", "irvam_json_get(str_lit\"{}\", str_lit\"a.b\") -> json_extracted\n"},
        {"பிரித்தெடு(\"{}\")", ""},
        // A dynamic value goes as its text by its kind at run time; a known
        // number, a truth value and a decimal as their texts.
        {"copy([\"x\"][0])", "irvam_ui_copy_to_clipboard(__tamil_value_text(load))\n"},
        {"copy(2.5)", "irvam_ui_copy_to_clipboard(irvam_ui_flt_to_str(2.500000))\n"},
        {"உள்ளூர்_சேமி(\"k\", 5)", "irvam_ui_local_storage_set(str_lit\"k\", irvam_ui_any_to_str(5))\n"},
        {"copy(மெய்)", "irvam_ui_copy_to_clipboard(inttoptr(__tamil_truth_value(1)))\n"},
        // The values of calls that emit nothing.
        {"copy(உள்ளூர்_படி())", "irvam_ui_copy_to_clipboard(empty_storage\"\")\n"},
        {"copy(json_get(\"{}\"))", "irvam_ui_copy_to_clipboard(json_empty\"\")\n"},
        {"copy(கணி())", "irvam_ui_copy_to_clipboard(eval_zero\"0\")\n"},
        {"copy(get_state_str([1][0]))", "irvam_ui_copy_to_clipboard(def_empty\"\")\n"},
        {"copy(copy())", "irvam_ui_copy_to_clipboard(irvam_ui_any_to_str(0))\n"},
        {"copy(நிலை_பெறு(\"a\"))",
         "irvam_ui_copy_to_clipboard(irvam_ui_any_to_str(sext(irvam_ui_get_named_state(str_lit\"a\", 1))))\n"},
    });
}

TEST(WebServiceBuiltins, Evaluator) {
    expectCalls({
        {"கணி(\"1+2\")", "irvam_ui_eval_math(str_lit\"1+2\") -> eval_res\n"},
        {"eval(\"2*3\", மதிப்பு())", "irvam_ui_eval_math(str_lit\"2*3\") -> eval_res\n"},
    });
}

TEST(WebServiceBuiltins, RequestsByPosition) {
    expectCalls({
        {"fetch_get(\"http://a\")",
         "irvam_ui_fetch_advanced(fetch_mth\"GET\", str_lit\"http://a\", fetch_hdrs\"\", fetch_auth\"\", "
         "fetch_body\"\", 0, fetch_key\"\", fetch_stat_key\"\")\n"},
        {"வலை_கேள்(\"http://a\", \"பதில்\")",
         "irvam_ui_fetch_advanced(fetch_mth\"GET\", str_lit\"http://a\", fetch_hdrs\"\", fetch_auth\"\", "
         "fetch_body\"\", 0, str_lit\"பதில்\", fetch_stat_key\"\")\n"},
        {"வலை_அனுப்பு(\"http://a\", \"{}\", \"பதில்\")",
         "irvam_ui_fetch_advanced(fetch_mth\"POST\", str_lit\"http://a\", fetch_hdrs\"\", fetch_auth\"\", "
         "str_lit\"{}\", 0, str_lit\"பதில்\", fetch_stat_key\"\")\n"},
        {"fetch_put(\"u\", \"b\", \"r\", \"s\", மதிப்பு())",
         "irvam_ui_fetch_advanced(fetch_mth\"PUT\", str_lit\"u\", fetch_hdrs\"\", fetch_auth\"\", str_lit\"b\", 0, "
         "str_lit\"r\", str_lit\"s\")\n"},
        {"இணைய_திருத்து(\"u\")",
         "irvam_ui_fetch_advanced(fetch_mth\"PATCH\", str_lit\"u\", fetch_hdrs\"\", fetch_auth\"\", fetch_body\"\", "
         "0, fetch_key\"\", fetch_stat_key\"\")\n"},
        {"fetch_delete(\"u\", \"r\", \"s\")",
         "irvam_ui_fetch_advanced(fetch_mth\"DELETE\", str_lit\"u\", fetch_hdrs\"\", fetch_auth\"\", "
         "fetch_body\"\", 0, str_lit\"r\", str_lit\"s\")\n"},
        {"fetch_get()", ""},
    });
}

TEST(WebServiceBuiltins, RequestsByName) {
    expectCalls({
        {"fetch_get(url: \"http://a\", query: \"x=1\")",
         "irvam_ui_fetch_advanced(fetch_mth\"GET\", irvam_ui_str_concat(str_lit\"http://a\", "
         "irvam_ui_str_concat(fetch_query_mark\"?\", str_lit\"x=1\")), fetch_hdrs\"\", fetch_auth\"\", "
         "fetch_body\"\", 0, fetch_key\"\", fetch_stat_key\"\")\n"},
        // A named method without a URL: nothing is requested.
        {"fetch_get(method: \"HEAD\")", ""},
        {"வலை_கேள்(முகவரி: \"u\", முறை: \"HEAD\", தலைப்புகள்: \"h\", அங்கீகார_சாவி: \"t\", உள்ளடக்கம்: \"b\", "
         "காலாவதி_நேரம்: 5000, பதில்_சாவி: \"r\", நிலை_சாவி: \"s\")",
         "irvam_ui_fetch_advanced(str_lit\"HEAD\", str_lit\"u\", str_lit\"h\", str_lit\"t\", str_lit\"b\", 5000, "
         "str_lit\"r\", str_lit\"s\")\n"},
        // A decimal time-out is cut to whole milliseconds; a later name replaces an earlier one.
        {"fetch_post(url: \"u\", timeout: 2.9, body: \"a\", payload: \"b\")",
         "irvam_ui_fetch_advanced(fetch_mth\"POST\", str_lit\"u\", fetch_hdrs\"\", fetch_auth\"\", str_lit\"b\", "
         "2, fetch_key\"\", fetch_stat_key\"\")\n"},
        // Named roles are filled first, in the order written; positions fill only
        // what is still empty and are evaluated only then; an unknown name is
        // evaluated and ignored.
        {"fetch_post(\"p\", மதிப்பு(), body: \"n\", பிற: மதிப்பு())",
         "fn_மதிப்பு() -> calltmp\n"
         "irvam_ui_fetch_advanced(fetch_mth\"POST\", str_lit\"p\", fetch_hdrs\"\", fetch_auth\"\", str_lit\"n\", 0, "
         "fetch_key\"\", fetch_stat_key\"\")\n"},
        // A named method does not change how positions read.
        {"fetch_get(\"u\", \"r\", method: \"POST\")",
         "irvam_ui_fetch_advanced(str_lit\"POST\", str_lit\"u\", fetch_hdrs\"\", fetch_auth\"\", fetch_body\"\", 0, "
         "str_lit\"r\", fetch_stat_key\"\")\n"},
    });
}

// Their values kept in variables and returned from functions: the module verifies.
TEST(WebServiceBuiltins, ValuesStoredAndReturned) {
    RunResult r = webLogicCalls("        a = local_storage_has(\"k\")\n        b = உள்ளூர்_படி(\"k\")\n"
                                "        c = நிலை_பெறு(\"k\")\n        d = json_get(b, \"x\")\n"
                                "        e = கணி(d)\n        f = நிலை_அமை(\"k\", c)\n"
                                "        g = fetch_get(b)\n        h = get_state_str(\"k\")\n"
                                "        அச்சிடு a, b, c, d, e, f, g, h");
    EXPECT_EQ(r.status, 0) << r;

    std::string source = "செயல் படி():\n    திரும்பு உள்ளூர்_படி(\"k\")\n"
                         "செயல் நிலை():\n    திரும்பு நிலை_பெறு(\"k\")\n"
                         "செயல் உள்ளதா():\n    திரும்பு local_storage_has(\"k\")\n"
                         "வலைதளம் சோதனை(\n    தலைமை(இணைய_தலைப்பு: \"சோதனை\")\n    குமரி()\n    வரையறை(\n"
                         "        அச்சிடு படி(), நிலை(), உள்ளதா()\n    )\n)\n";
    r = llvm_test::inChild([&] {
        llvm_test::withGenerator(source, [](LLVMGenerator& generator) {
            generator.webMode = true;
            generator.generate();
            std::string types;
            llvm::raw_string_ostream stream(types);
            stream << *generator.module->getFunction("fn_படி")->getReturnType() << " "
                   << *generator.module->getFunction("fn_நிலை")->getReturnType() << " "
                   << *generator.module->getFunction("fn_உள்ளதா")->getReturnType();
            std::cout << stream.str();
        });
    });
    EXPECT_EQ(r.status, 0) << r;
    EXPECT_EQ(r.out, "ptr i64 i1") << "a text, a number and a truth value, not dynamic values";
}

// The token goes to the request alone: no print, log or other call sees it.
TEST(WebServiceBuiltins, TokenReachesOnlyTheRequest) {
    std::string source = "வலைதளம் சோதனை(\n    தலைமை(இணைய_தலைப்பு: \"சோதனை\")\n    குமரி()\n    வரையறை(\n"
                         "        fetch_post(\"https://a\", \"{}\", auth: \"மறை-சாவி\", key: \"r\")\n    )\n)\n";
    RunResult r = llvm_test::inChild([&] {
        llvm_test::withGenerator(source, [](LLVMGenerator& generator) {
            generator.webMode = true;
            generator.generate();
            for (llvm::GlobalVariable const& global : generator.module->globals()) {
                auto const* data = llvm::dyn_cast_or_null<llvm::ConstantDataSequential>(
                    global.hasInitializer() ? global.getInitializer() : nullptr);
                if (!data || !data->isCString() || data->getAsCString() != "மறை-சாவி") continue;
                for (llvm::User const* user : global.users()) {
                    auto const* call = llvm::dyn_cast<llvm::CallInst>(user);
                    std::cout << (call ? call->getCalledFunction()->getName().str() : "other") << "\n";
                }
            }
        });
    });
    EXPECT_EQ(r.status, 0) << r;
    EXPECT_EQ(r.out, "irvam_ui_fetch_advanced\n");
}

// The web build's target takes the calls: the module becomes a WebAssembly object.
TEST(WebServiceBuiltins, WebAssemblyObject) {
    std::string path = ::testing::TempDir() + "irvam_web_builtins.o";
    std::string source = "வலைதளம் சோதனை(\n    தலைமை(இணைய_தலைப்பு: \"சோதனை\")\n    குமரி()\n    வரையறை(\n"
                         "        b = உள்ளூர்_படி(\"k\", \"d\")\n        நிலை_அமை(\"s\", கணி(b))\n"
                         "        fetch_put(url: b, timeout: 1.5, query: json_get(b, \"q\"))\n"
                         "        open_url(b, 0)\n        navigate(get_state_str(\"s\"))\n    )\n)\n";
    RunResult r = llvm_test::inChild([&] {
        llvm_test::withGenerator(source, [&](LLVMGenerator& generator) {
            generator.webMode = true;
            generator.generate();
            if (!generator.emitObjectFile(path, "wasm32-unknown-emscripten")) std::_Exit(2);
        });
    });
    EXPECT_EQ(r.status, 0) << r;
    std::ifstream object(path, std::ios::binary);
    std::string magic(4, '\0');
    object.read(magic.data(), 4);
    EXPECT_EQ(magic, std::string("\0asm", 4));
}

TEST(UiStateBuiltins, NavigationAndAddresses) {
    expectCalls({
        {"navigate(\"மேல்\")", "irvam_scroll_to_anchor(str_lit\"மேல்\")\n"},
        {"ஸ்க்ரோல்()", ""},
        {"open_url(\"http://a\")", "irvam_open_url(str_lit\"http://a\", 1)\n"},
        {"வலை_திற(\"http://a\", பொய்)", "irvam_open_url(str_lit\"http://a\", 0)\n"},
        {"launch_url(url: \"http://a\", tab: 0)", "irvam_open_url(str_lit\"http://a\", 0)\n"},
        {"இணைப்பு_திற(\"http://a\", ௦)", "irvam_open_url(str_lit\"http://a\", 0)\n"},
        // The flag is read from literals only: an expression is not evaluated.
        {"open_url(\"http://a\", மதிப்பு())", "irvam_open_url(str_lit\"http://a\", 1)\n"},
        // A position counts named arguments too: the text in place 1 is a flag, not a URL.
        {"open_url(tab: பொய், \"http://a\")", ""},
        {"open_url(tab: பொய், வேறு: மதிப்பு())", ""},
    });
}

TEST(UiStateBuiltins, NamedState) {
    expectCalls({
        {"நிலை_அமை(\"பெட்டி\", 1)",
         "irvam_ui_set_named_str(str_lit\"பெட்டி\", irvam_ui_any_to_str(1))\n"
         "irvam_ui_set_named_state(str_lit\"பெட்டி\", 1)\n"},
        {"set_state(\"பெட்டி\", \"உரை\")", "irvam_ui_set_named_str(str_lit\"பெட்டி\", str_lit\"உரை\")\n"},
        {"காட்சி_அமை(\"பெட்டி\", மெய்)",
         "irvam_ui_set_named_str(str_lit\"பெட்டி\", irvam_ui_any_to_str(1))\n"
         "irvam_ui_set_named_state(str_lit\"பெட்டி\", 1)\n"},
        {"திரையில்_காட்டு(\"பெட்டி\", 2.5)",
         "irvam_ui_set_named_str(str_lit\"பெட்டி\", irvam_ui_flt_to_str(2.500000))\n"
         "irvam_ui_set_named_state(str_lit\"பெட்டி\", 2)\n"},
        {"set_state(\"பெட்டி\")", ""},
        {"நிலை_பெறு(\"பெட்டி\")", "irvam_ui_get_named_state(str_lit\"பெட்டி\", 1)\n"},
        {"get_state(\"பெட்டி\", மதிப்பு())", "irvam_ui_get_named_state(str_lit\"பெட்டி\", 0)\n"},
        {"நிலை_மாற்று(\"பெட்டி\", 3)", "irvam_ui_toggle_named_state(str_lit\"பெட்டி\", 3)\n"},
        {"toggle(\"பெட்டி\", மதிப்பு())", "irvam_ui_toggle_named_state(str_lit\"பெட்டி\", 0)\n"},
        {"get_state_str(\"பெட்டி\")", "irvam_ui_get_named_str(str_lit\"பெட்டி\", def_empty\"\")\n"},
        {"நிலை_பெறு_சரம்(\"பெட்டி\", \"இல்லை\")", "irvam_ui_get_named_str(str_lit\"பெட்டி\", str_lit\"இல்லை\")\n"},
        // An integer taken from a list is no state name.
        {"toggle([1][0])", ""},
        {"get_state([1][0])", ""},
        {"set_state([1][0], 2)", ""},
    });
}

}  // namespace

// Only the web build links the runtime these call: a console program is refused
// at compile time, at the call's line, naming the built-in as written.
TEST(WebBuiltinsInConsole, EveryFamilyIsRefusedByName) {
    const char* const names[] = {"செல்க", "launch_url", "toggle", "நிலை_அமை", "get_state", "get_state_str",
                                 "கணி", "copy", "உள்ளூர்_சேமி", "local_storage_get", "நினைவகம்_நீக்கு",
                                 "local_storage_has", "உள்ளூர்_அழி", "json_get", "fetch_get", "வலை_அனுப்பு",
                                 "fetch_put", "இணைய_திருத்து", "வலை_நீக்கு"};
    for (const char* name : names) {
        RunResult r = llvm_test::runProgram(std::string("அச்சிடு 1\nx = 2\n") + name + "(\"a\", \"b\")\n");
        statements_test::expectDiagnostic(r, kNotCallable, 3, std::string("'") + name + "' வலைப் பயன்பாட்டுக்குள் மட்டுமே இயங்கும்");
        EXPECT_EQ(r.out.find("1\n"), std::string::npos) << name << ": nothing runs";
    }
}

// Function bodies are emitted before the web application is met: the program
// as a whole decides, so a function above the application may use them.
TEST(WebBuiltinsInConsole, FunctionAboveTheApplicationIsAccepted) {
    std::string source = "செயல் காட்டு():\n    நிலை_அமை(\"பெட்டி\", 1)\n    திரும்பு 0\n"
                         "வலைதளம் சோதனை(\n    தலைமை(இணைய_தலைப்பு: \"சோதனை\")\n    குமரி()\n    வரையறை(\n"
                         "        காட்டு()\n    )\n)\n";
    RunResult r = llvm_test::inChild([&] {
        llvm_test::withGenerator(source, [](LLVMGenerator& generator) {
            generator.generate();
            std::cout << (generator.module->getFunction("irvam_ui_set_named_state")->use_empty() ? "unused" : "called");
        });
    });
    EXPECT_EQ(r.status, 0) << r;
    EXPECT_EQ(r.out, "called");
}
