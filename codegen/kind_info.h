// What kind inference decides about a whole program, before any body is emitted: the one value the emitter reads.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

struct KindInfo {
    // What a parameter, result or field holds. Unknown is "nothing seen yet";
    // Dynamic carries dynamic values.
    enum class ValueKind { Unknown, Integer, Decimal, Truth, Text, List, Map, Instance, Dynamic };
    struct Signature {
        std::vector<std::string> names;  // parameter names, receiver first for methods
        std::vector<ValueKind> params;
        ValueKind result = ValueKind::Unknown;
    };

    // Keyed by function name, and methods by structure and method name
    // (LLVMGenerator::methodKey). A call whose structure is known only at run
    // time adapts its arguments to the signature of the method each instance chooses.
    std::map<std::string, Signature> functionSignatures;
    std::map<std::string, Signature> methodSignatures;
    // Field name to its kind in every structure that has it.
    std::map<std::string, ValueKind> fieldKinds;
    // Per body (null: the top-level code; else its definition node), the
    // variables that are somewhere given a call's or member's dynamic value
    // (a result of mixed kinds): they hold dynamic values throughout, so that
    // a loop adding such results reads its own earlier sums right.
    std::map<void const*, std::set<std::string>> dynamicVariables;
    // Per body, variables given instances of different structures (or other
    // values) in different places: their structure is decided at run time.
    std::map<void const*, std::set<std::string>> mixedStructureVariables;
    // Conditional values (their nodes) whose arms differ in kind: their value
    // is a dynamic value wherever the arms do not meet as numbers.
    std::set<void const*> dynamicConditionals;
    // Member reads (their nodes) of a word that values of built-in kinds
    // answer (a count, a time field) and some structure has as a field, on an
    // object not known to be an instance: the value chooses at run time
    // between the field and the built-in answer. The read's kind: an integer
    // where the field holds integers, else a dynamic value.
    std::map<void const*, ValueKind> memberChoices;
    // Per call of a built-in function (its node), the kind its row gives it
    // from its arguments' kinds.
    std::map<void const*, ValueKind> builtinCallKinds;
    // Calls (their nodes) of a name that, at that point, a parameter or
    // variable of the function's, method's or lambda's body around them
    // holds, or a loop variable: they call the value it holds, whatever
    // function or built-in bears the same name.
    std::set<void const*> heldValueCalls;
};
