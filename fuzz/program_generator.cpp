// Writes one well-formed program for a seed: values of every kind travel through variables, elements, fields, calls and loops into every consumer.
//
// The generator keeps its own model of what each name, element and field
// holds (a set of kinds), so that every consumer it writes accepts every kind
// that can reach it: the program has one right answer, and running it
// in-process and natively must print the same. Nothing in a program depends
// on the clock, chance or an address (lambdas are called, never printed).
//
// Checked values go further: prefix words, conditional values and compound
// words meet a value whose content the generator chose and which reaches them
// by a path that hides its kind until the program runs. Each prints a marker
// line "≡N" and then the value; the program's last lines, comments
// "ஃ≡N answer ¦ answer", say what a sound run may print there
// (fuzz/check_answers.awk compares), so an answer wrong both ways is caught too.
//
// The later forms (Forms, each can be left out) go on from there: chains in
// which one operator's, prefix word's or built-in's result on a run-time
// value is the next one's operand, up to three deep, into decimal arithmetic,
// joins, comparisons, conditional values and compound words; member words and
// list methods of built-in kinds in programs that declare structures with
// fields or methods of the same names; and lambdas held by parameters, locals
// and loop variables named like the program's functions and built-ins.
//
//   irvam_program_generator SEED [all | none | FORM,FORM...]
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "fuzz/expected_answers.h"

namespace {

// A tiny generator of its own, so that a seed gives the same program with any C++ library.
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int below(int n) { return n <= 1 ? 0 : static_cast<int>(next() % static_cast<uint64_t>(n)); }
    bool chance(int percent) { return below(100) < percent; }
    template <typename T>
    T const& pick(std::vector<T> const& from) { return from[static_cast<size_t>(below(static_cast<int>(from.size())))]; }

private:
    uint64_t state_;
};

using Kinds = unsigned;  // a set of kinds, bit k for kind k
constexpr Kinds only(Kind k) { return 1u << k; }
constexpr Kinds kScalars = only(Integer) | only(Decimal) | only(Text) | only(Truth);
constexpr Kinds kPrintable = kScalars | only(List) | only(Map) | only(Instance);
constexpr Kinds kNumbers = only(Integer) | only(Decimal);
constexpr Kinds kMeasurable = only(Text) | only(List) | only(Map);

bool within(Kinds kinds, Kinds allowed) { return kinds && !(kinds & ~allowed); }

// What the program's collections and instances hold, shared by every name that holds them.
struct ListModel {
    std::vector<Kinds> elements;
    bool printable() const {
        for (Kinds k : elements)
            if (!within(k, kPrintable)) return false;
        return true;
    }
};
struct MapModel {
    std::vector<std::pair<std::string, Kinds>> pairs;  // in order of insertion
};
struct InstanceModel {
    Kinds inside = only(Integer);  // the field உள்ளே
};

struct Variable {
    Kinds kinds = 0;
    std::shared_ptr<ListModel> list;
    std::shared_ptr<MapModel> map;
    std::shared_ptr<InstanceModel> instance;
};

// The families of checked forms beyond the first ones, chosen by name on the
// command line (all of them when none is named): each can be left out, to
// see which family a failing run comes from.
struct Forms {
    bool chains = true;   // operators, prefix words, built-ins and compound words applied to one another's results
    bool members = true;  // member words a built-in kind answers, beside a structure with a field of that name
    bool absent = true;   // member words on a kind that has neither the field nor the built-in member
    bool methods = true;  // list methods beside a structure with a method of that name
    bool calls = true;    // parameters, locals and loop variables holding lambdas, named like functions
    // Chains on literals instead of run-time values (only when named): the
    // generator's own answers checked against what the compiler makes of constants.
    bool literal = false;

    // "all", "none", or names joined by commas ("chains,calls"); false for an unknown name.
    bool choose(std::string const& names) {
        if (names == "all") return true;
        *this = {false, false, false, false, false, false};
        if (names == "none") return true;
        std::map<std::string, bool*> byName = {{"chains", &chains}, {"members", &members}, {"absent", &absent},
                                               {"methods", &methods}, {"calls", &calls}, {"literal", &literal}};
        std::string rest = names + ",";
        for (size_t start = 0, end; (end = rest.find(',', start)) != std::string::npos; start = end + 1) {
            auto found = byName.find(rest.substr(start, end - start));
            if (found == byName.end()) return false;
            *found->second = true;
        }
        return true;
    }
};

// The two-operand words by family, for the chains.
const std::vector<std::string> kArithmeticWords = {"கூட்டு", "கழி", "பெருக்கு", "வகு", "மீதி"};
const std::vector<std::string> kBitWords = {"பெருக்குஇருமை", "கூட்டுஇருமை", "வேறுஇருமை", "இடதுஇருமை", "வலதுஇருமை"};
const std::vector<std::string> kComparisonWords = {"சமம்", "சமமில்லை", "பெரிது", "சிறிது", "பெரிதுசமம்", "சிறிதுசமம்"};

const std::vector<std::string> kWords = {"அ", "வணக்கம்", "abc", "தமிழ்", "x y", "", "கணினி", "Zz"};
const std::vector<std::string> kDecimals = {"2.5", "0.25", "10.75", "3.0", "1.5", "100.125"};

class Generator {
public:
    Generator(uint64_t seed, Forms const& forms) : random_(seed), forms_(forms) {}

    std::string program() {
        out_ += "ஃ உருவாக்கப்பட்ட நிரல்\n";
        out_ += prelude();
        clashingStructures();
        int scenes = 14 + random_.below(10);
        for (int k = 0; k < scenes; ++k) scene(0);
        out_ += "அச்சிடு \"முடிவு\"\n";
        return out_ + expectations_;
    }

private:
    Random random_;
    Forms forms_;
    std::string out_;
    std::map<std::string, Variable> variables_;
    int names_ = 0;

    static std::string prelude() {
        return "கட்டமைப்பு பை:\n"
               "    உள்ளே = 0\n"
               "    பெயர் = \"பை\"\n"
               "    செயல் காட்டு(தான்):\n"
               "        திரும்பு தான்.உள்ளே\n"
               "செயல் அதே(மதிப்பு):\n"
               "    திரும்பு மதிப்பு\n"
               "செயல் தேர்ந்தெடு(n, a, b):\n"
               "    எனில் n பெரிது 0:\n"
               "        திரும்பு a\n"
               "    திரும்பு b\n"
               "செயல் நிரப்பு(பட்டியல், எண்ணிக்கை):\n"
               "    ஒவ்வொன்றாக i இல் வரம்பு(எண்ணிக்கை):\n"
               "        சேர்(பட்டியல், i)\n"
               "    திரும்பு நீளம்(பட்டியல்)\n"
               "செயல் அடுக்குத்தொகை(n):\n"
               "    எனில் n சமம் 0:\n"
               "        திரும்பு 0\n"
               "    திரும்பு n கூட்டு அடுக்குத்தொகை(n கழி 1)\n"
               "செயல் வெறுமை():\n"
               "    வெ = 0\n"
               "அதே_லா = (v) => v\n"
               // Given two kinds here, அதே's result has a kind only the run knows.
               "அதே(0)\n"
               "அதே(\"அ\")\n"
               "ஒன்றுகூட்டு = (n) => n கூட்டு 1\n";
    }

    std::string fresh(const char* prefix) { return prefix + std::to_string(++names_); }

    static std::string indent(int depth) { return std::string(static_cast<size_t>(depth) * 4, ' '); }
    void line(int depth, std::string const& text) { out_ += indent(depth) + text + "\n"; }

    // ---- Names that hold a kind ----

    std::vector<std::string> namesHolding(Kinds wanted) {
        std::vector<std::string> names;
        for (auto const& [name, variable] : variables_)
            if (variable.kinds == wanted && printableOrNotList(variable)) names.push_back(name);
        return names;
    }

    // A list holding a lambda is only ever measured or walked: a lambda prints as an address.
    static bool printableOrNotList(Variable const& variable) {
        return !variable.list || variable.list->printable();
    }

    // `L[i]` and `M["k"]` and `o.உள்ளே` whose content is exactly the kind.
    std::vector<std::string> placesHolding(Kinds wanted) {
        std::vector<std::string> places;
        for (auto const& [name, variable] : variables_) {
            if (variable.kinds == only(List) && variable.list)
                for (size_t i = 0; i < variable.list->elements.size() && i < 8; ++i)
                    if (variable.list->elements[i] == wanted) places.push_back(name + "[" + std::to_string(i) + "]");
            if (variable.kinds == only(Map) && variable.map)
                for (auto const& [key, kinds] : variable.map->pairs)
                    if (kinds == wanted) places.push_back(name + "[\"" + key + "\"]");
            if (variable.kinds == only(Instance) && variable.instance && variable.instance->inside == wanted)
                places.push_back(name + ".உள்ளே");
        }
        return places;
    }

    // ---- Expressions of one known kind ----

    std::string literal(Kind kind, int depth) {
        switch (kind) {
            case Integer: return std::to_string(random_.below(21));
            case Decimal: return random_.pick(kDecimals);
            case Text: return "\"" + random_.pick(kWords) + "\"";
            case Truth: return random_.chance(50) ? "மெய்" : "பொய்";
            case List: {
                std::string text = "[";
                int count = 1 + random_.below(4);
                for (int k = 0; k < count; ++k) text += (k ? ", " : "") + expression(scalar(), depth + 1);
                return text + "]";
            }
            case Map: return "{\"க\": " + expression(scalar(), depth + 1) + "}";
            case Instance: return "பை()";
            case Lambda: return random_.chance(50) ? "(n) => n பெருக்கு 2" : "(n) => n கூட்டு 10";
            default: return "0";
        }
    }

    Kind scalar() { return static_cast<Kind>(random_.below(4)); }
    Kind printable() { return static_cast<Kind>(random_.below(7)); }

    // An expression whose value is of the kind, through one of the paths that can give it.
    std::string expression(Kind kind, int depth) {
        if (depth > 2) {
            if (kind == List) return "[" + literal(scalar(), depth) + "]";
            if (kind == Map) return "{\"க\": " + literal(scalar(), depth) + "}";
            return literal(kind, depth);
        }
        std::vector<std::string> names = namesHolding(only(kind));
        std::vector<std::string> places = placesHolding(only(kind));
        switch (random_.below(10)) {
            case 0:
            case 1:
                if (!names.empty()) return random_.pick(names);
                break;
            case 2:
            case 3:
                if (!places.empty()) return random_.pick(places);
                break;
            case 4: return "அதே(" + expression(kind, depth + 1) + ")";
            case 5:
                if (kind != Lambda) return "அதே_லா(" + expression(kind, depth + 1) + ")";
                break;
            case 6: {
                Kind other = printable();
                bool first = random_.chance(50);
                std::string chosen = expression(kind, depth + 1), not_chosen = expression(other, depth + 1);
                return "தேர்ந்தெடு(" + std::string(first ? "1" : "0") + ", " + (first ? chosen : not_chosen) + ", " +
                       (first ? not_chosen : chosen) + ")";
            }
            case 7: return computed(kind, depth);
            case 8:
                if (!places.empty()) return random_.pick(places);
                break;
            case 9:
                if (kind == Integer || kind == Decimal || kind == Truth) return builtinOnStored(kind, depth + 1);
                break;
            default: break;
        }
        return literal(kind, depth);
    }

    // An operation whose result is of the kind.
    std::string computed(Kind kind, int depth) {
        int d = depth + 1;
        switch (kind) {
            case Integer:
                if (random_.chance(20)) return builtinOnStored(Integer, d);
                switch (random_.below(6)) {
                    case 0: return "(" + expression(Integer, d) + " கூட்டு " + expression(Integer, d) + ")";
                    case 1: return "(" + expression(Integer, d) + " பெருக்கு " + expression(Integer, d) + ")";
                    case 2: return "நீளம்(" + expression(random_.chance(50) ? Text : List, d) + ")";
                    case 3: return "அதிகபட்சம்(" + expression(Integer, d) + ", " + expression(Integer, d) + ")";
                    case 4: return "ஒன்றுகூட்டு(" + expression(Integer, d) + ")";
                    default: return "(" + expression(Integer, d) + " வகு " + std::to_string(1 + random_.below(5)) + ")";
                }
            case Decimal:
                if (random_.chance(40)) return builtinOnStored(Decimal, d);
                switch (random_.below(3)) {
                    case 0: return "(" + expression(Decimal, d) + " கூட்டு " + expression(Integer, d) + ")";
                    case 1: return "(" + expression(Integer, d) + " பெருக்கு " + expression(Decimal, d) + ")";
                    default: return "தசமம்(" + expression(Integer, d) + ")";
                }
            case Text:
                switch (random_.below(4)) {
                    case 0: return "(" + expression(Text, d) + " கூட்டு " + expression(scalar(), d) + ")";
                    case 1: return "சரம்(" + expression(random_.chance(50) ? Integer : Text, d) + ")";
                    case 2: return "பெரியஎ(" + expression(Text, d) + ")";
                    default: return "(" + expression(Integer, d) + " கூட்டு " + expression(Text, d) + ")";
                }
            case Truth:
                if (random_.chance(30)) return builtinOnStored(Truth, d);
                switch (random_.below(4)) {
                    case 0: return "(" + expression(Integer, d) + " சமம் " + expression(Integer, d) + ")";
                    case 1: return "(" + expression(Text, d) + " சமம் " + expression(Text, d) + ")";
                    case 2: return "(" + expression(Decimal, d) + " பெரிது " + expression(Integer, d) + ")";
                    default: return "(" + expression(Integer, d) + " சிறிது " + expression(Integer, d) + ")";
                }
            default: return literal(kind, depth);
        }
    }

    // A built-in handing back a value of the kind it was given: read from a
    // list, taken off one, or (for numbers) the larger, smaller or absolute
    // one. Its arguments are often stored values (elements, fields, names).
    std::string builtinOnStored(Kind kind, int d) {
        std::vector<std::string> stored = placesHolding(only(kind));
        for (std::string const& name : namesHolding(only(kind))) stored.push_back(name);
        std::string a = stored.empty() ? expression(kind, d) : random_.pick(stored);
        switch (random_.below(kind == Truth ? 3 : 6)) {
            case 0: return "எடு([" + a + "], 0)";
            case 1: return "[" + a + "].பாப்()";
            case 2: return "கடைசி_நீக்கு([" + expression(kind, d) + ", " + a + "])";
            case 3: return "தனிமதிப்பு(" + a + ")";
            case 4: return "அதிகபட்சம்(" + a + ", " + expression(kind, d) + ")";
            default: return "குறைந்தபட்சம்(" + a + ", " + expression(kind, d) + ")";
        }
    }

    // ---- Consumers of a name or place whose kinds are known as a set ----

    // Prints what any value of the kinds gives, through a consumer that takes them all.
    void consume(int depth, std::string const& value, Kinds kinds) {
        std::vector<int> choices;
        if (within(kinds, kPrintable)) choices.insert(choices.end(), {0, 1, 2, 3});
        if (within(kinds, kNumbers)) choices.insert(choices.end(), {4, 5});
        if (within(kinds, only(Integer) | only(Truth))) choices.push_back(6);
        if (within(kinds, kMeasurable)) choices.push_back(7);
        if (kinds == only(Text)) choices.push_back(8);
        if (kinds == only(Lambda)) choices.push_back(9);
        if (kinds == only(Instance)) choices.push_back(10);
        auto named = variables_.find(value);
        if (named != variables_.end() && !printableOrNotList(named->second)) choices = {7};
        if (choices.empty()) return line(depth, "அச்சிடு \"•\"");
        switch (random_.pick(choices)) {
            case 0: return line(depth, "அச்சிடு " + value);
            case 1: return line(depth, "அச்சிடு \"<\" கூட்டு " + value + " கூட்டு \">\"");
            case 2: return line(depth, "அச்சிடு " + value + " சமம் " + value + ", \" \", " + value + " சமம் 3");
            case 3: return line(depth, "அச்சிடு சரம்(" + value + ")");
            case 4: return line(depth, "அச்சிடு " + value + " பெருக்கு 2 கூட்டு 1");
            case 5: return line(depth, "அச்சிடு " + value + " பெரிது 2, \" \", " + value + " வகு 4");
            case 6:
                line(depth, "எனில் " + value + ":");
                line(depth + 1, "அச்சிடு \"ஆம்\"");
                line(depth, "இல்லை:");
                line(depth + 1, "அச்சிடு \"இல்லை\"");
                return;
            case 7: return line(depth, "அச்சிடு நீளம்(" + value + ")");
            case 8: return line(depth, "அச்சிடு பெரியஎ(" + value + "), \" \", தேடு(" + value + ", \"அ\")");
            case 9: return line(depth, "அச்சிடு " + value + "(" + std::to_string(random_.below(9)) + ")");
            default: return line(depth, "அச்சிடு " + value + ".காட்டு(), \" \", " + value + ".பெயர்");
        }
    }

    // A name given a value of a new kind (or its first).
    void assign(int depth, std::string const& name, Kind kind) {
        std::string value = expression(kind, 0);
        Variable variable;
        variable.kinds = only(kind);
        // A collection or instance the generator knows the content of: only literals.
        if (kind == List || kind == Map || kind == Instance) value = collection(kind, variable);
        line(depth, name + " = " + value);
        variables_[name] = variable;
    }

    std::string collection(Kind kind, Variable& variable) {
        if (kind == List) {
            variable.list = std::make_shared<ListModel>();
            std::string text = "[";
            int count = random_.below(5);
            for (int k = 0; k < count; ++k) {
                Kind element = random_.chance(10) ? Lambda : static_cast<Kind>(random_.below(7));
                std::string value = element == List || element == Map || element == Instance
                                        ? literal(element, 1)
                                        : expression(element, 1);
                text += (k ? ", " : "") + value;
                variable.list->elements.push_back(only(element));
            }
            return text + "]";
        }
        if (kind == Map) {
            variable.map = std::make_shared<MapModel>();
            std::string text = "{";
            int count = random_.below(4);
            for (int k = 0; k < count; ++k) {
                Kind value = static_cast<Kind>(random_.below(7));
                std::string key = "க" + std::to_string(k);
                text += (k ? ", \"" : "\"") + key + "\": " + (value >= List ? literal(value, 1) : expression(value, 1));
                variable.map->pairs.push_back({key, only(value)});
            }
            return text + "}";
        }
        variable.instance = std::make_shared<InstanceModel>();
        return "பை()";
    }

    std::string pickName(Kinds kinds) {
        std::vector<std::string> names;
        for (auto const& [name, variable] : variables_)
            if (!kinds || (variable.kinds & kinds)) names.push_back(name);
        return names.empty() ? std::string() : random_.pick(names);
    }

    // ---- Scenes: a few statements each, at top level or inside a loop ----

    void scene(int depth) {
        int pick = random_.below(37);
        if (pick >= 25 && laterScene(pick - 25, depth)) return;
        if (pick >= 25) pick = random_.below(25);
        switch (pick) {
            case 0:
            case 1: {  // a new name, used
                std::string name = fresh("v");
                Kind kind = static_cast<Kind>(random_.below(8));
                assign(depth, name, kind);
                consume(depth, name, only(kind));
                return;
            }
            case 2: {  // an old name given another kind
                std::string name = pickName(0);
                if (name.empty()) name = fresh("v");
                Kind kind = static_cast<Kind>(random_.below(8));
                assign(depth, name, kind);
                consume(depth, name, only(kind));
                return;
            }
            case 3: {  // a place read into a consumer
                Kind kind = printable();
                std::vector<std::string> places = placesHolding(only(kind));
                if (places.empty()) return consume(depth, expression(kind, 0), only(kind));
                return consume(depth, random_.pick(places), only(kind));
            }
            case 4: return kindChangingLoop(depth);
            case 5: return forEach(depth);
            case 6: return tryCatch(depth);
            case 7: return storeIntoPlace(depth);
            case 8: return aliasAndGrow(depth);
            case 9: return functionWithParameters(depth);
            case 10: return whileLoop(depth);
            case 12: return textChurn(depth);
            case 17:
            case 18: return prefixScene(depth);
            case 19:
            case 20: return conditionalScene(depth);
            case 21:
            case 22: return compoundScene(depth);
            case 23:
            case 24: return roundsScene(depth);
            case 11: {  // recursion
                line(depth, "அச்சிடு அடுக்குத்தொகை(" + std::to_string(random_.below(30)) + ")");
                return;
            }
            default: {  // any expression into a consumer
                Kind kind = static_cast<Kind>(random_.below(8));
                if (kind == Lambda) return consume(depth, "ஒன்றுகூட்டு", only(Lambda));
                return consume(depth, expression(kind, 0), only(kind));
            }
        }
    }

    // Texts made each round, some kept by a list, the rest given back: what was kept must stay whole.
    void textChurn(int depth) {
        std::string counter = fresh("i"), made = fresh("t"), upper = fresh("u"), kept = fresh("l");
        int rounds = 3 + random_.below(40);
        line(depth, kept + " = []");
        line(depth, "ஒவ்வொன்றாக " + counter + " இல் வரம்பு(" + std::to_string(rounds) + "):");
        line(depth + 1, made + " = " + expression(Text, 1) + " கூட்டு " + counter);
        line(depth + 1, upper + " = பெரியஎ(" + made + " கூட்டு \"z\" கூட்டு " + expression(scalar(), 1) + ")");
        line(depth + 1, "எனில் " + counter + " மீதி 3 சமம் 0:");
        line(depth + 2, "சேர்(" + kept + ", " + (random_.chance(50) ? upper : made) + ")");
        line(depth + 2, "சேர்(" + kept + ", " + made + " கூட்டு " + upper + ")");
        line(depth + 1, "அச்சிடு " + made + ", \" \", நீளம்(" + upper + " கூட்டு " + made + "), \" \", சுத்தம்(\" \" கூட்டு " +
                            upper + ")");
        line(depth, "அச்சிடு " + kept);
        Variable list;
        list.kinds = only(List);
        list.list = std::make_shared<ListModel>();
        list.list->elements.assign(static_cast<size_t>(2 * ((rounds + 2) / 3)), only(Text));
        variables_[kept] = list;
        variables_[made].kinds = only(Text);
        variables_[upper].kinds = only(Text);
    }

    void kindChangingLoop(int depth) {
        std::string name = fresh("m");
        std::string counter = fresh("i");
        Kind first = printable(), second = printable();
        int rounds = 2 + random_.below(3);
        line(depth, "ஒவ்வொன்றாக " + counter + " இல் வரம்பு(" + std::to_string(rounds) + "):");
        line(depth + 1, "எனில் " + counter + " மீதி 2 சமம் 0:");
        line(depth + 2, name + " = " + literal(first, 1));
        line(depth + 1, "இல்லை:");
        line(depth + 2, name + " = " + expression(second, 1));
        Variable variable;
        variable.kinds = only(first) | only(second);
        variables_[name] = variable;
        consume(depth + 1, name, variable.kinds);
        consume(depth, name, variable.kinds);
    }

    void forEach(int depth) {
        std::string listName;
        for (auto const& [name, variable] : variables_)
            if (variable.kinds == only(List) && variable.list && !variable.list->elements.empty() && random_.chance(60))
                listName = name;
        if (listName.empty()) return;
        Kinds all = 0;
        for (Kinds k : variables_[listName].list->elements) all |= k;
        std::string element = fresh("e");
        line(depth, "ஒவ்வொன்றாக " + element + " இல் " + listName + ":");
        consume(depth + 1, element, all);
        if (all == only(Lambda)) consume(depth + 1, element, all);
    }

    void tryCatch(int depth) {
        std::string caught = fresh("பிழை");
        line(depth, "முயற்சி:");
        switch (random_.below(3)) {
            case 0:
                line(depth + 1, "அச்சிடு " + expression(Integer, 1) + " வகு (" + expression(Integer, 1) + " கழி " +
                                    expression(Integer, 1) + ")");
                break;
            case 1: {
                std::string name = pickName(only(List));
                if (name.empty() || variables_[name].kinds != only(List)) name = "[1, 2]";
                line(depth + 1, "அச்சிடு " + name + "[" + std::to_string(random_.below(6)) + "] சமம் 0");
                break;
            }
            default: line(depth + 1, "அச்சிடு " + expression(Integer, 1) + " மீதி " + expression(Integer, 1)); break;
        }
        line(depth + 1, "அச்சிடு \"சரி\"");
        line(depth, "பிடி " + caught + ":");
        line(depth + 1, "அச்சிடு " + caught);
        // The catch variable's name used again with a value of another kind.
        if (random_.chance(50)) {
            Kind kind = printable();
            assign(depth, caught, kind);
            consume(depth, caught, only(kind));
        }
    }

    void storeIntoPlace(int depth) {
        Kind kind = printable();
        std::string name = pickName(only(List) | only(Map) | only(Instance));
        if (name.empty()) return;
        Variable& variable = variables_[name];
        if (variable.kinds == only(List) && variable.list) {
            if (variable.list->elements.empty() || random_.chance(40)) {
                line(depth, "சேர்(" + name + ", " + expression(kind, 1) + ")");
                variable.list->elements.push_back(only(kind));
            } else {
                size_t at = static_cast<size_t>(random_.below(static_cast<int>(variable.list->elements.size())));
                line(depth, name + "[" + std::to_string(at) + "] = " + expression(kind, 1));
                variable.list->elements[at] = only(kind);
                consume(depth, name + "[" + std::to_string(at) + "]", only(kind));
            }
            if (variable.list->printable()) consume(depth, name, only(List));
        } else if (variable.kinds == only(Map) && variable.map) {
            std::string key = "க" + std::to_string(random_.below(5));
            line(depth, name + "[\"" + key + "\"] = " + expression(kind, 1));
            bool found = false;
            for (auto& pair : variable.map->pairs)
                if (pair.first == key) pair.second = only(kind), found = true;
            if (!found) variable.map->pairs.push_back({key, only(kind)});
            consume(depth, name + "[\"" + key + "\"]", only(kind));
        } else if (variable.kinds == only(Instance) && variable.instance) {
            line(depth, name + ".உள்ளே = " + expression(kind, 1));
            variable.instance->inside = only(kind);
            consume(depth, name + ".உள்ளே", only(kind));
        }
    }

    // Two names of one list; growth through one (past the first block's room
    // at times, through a parameter at times) is seen through the other.
    void aliasAndGrow(int depth) {
        std::string first = fresh("l"), second = fresh("l");
        line(depth, first + " = [" + expression(Integer, 1) + "]");
        line(depth, second + " = " + first);
        int count = random_.chance(50) ? 3 : 1100 + random_.below(400);
        if (random_.chance(50)) {
            line(depth, "அச்சிடு நிரப்பு(" + first + ", " + std::to_string(count) + ")");
        } else {
            std::string counter = fresh("i");
            line(depth, "ஒவ்வொன்றாக " + counter + " இல் வரம்பு(" + std::to_string(count) + "):");
            line(depth + 1, "சேர்(" + first + ", " + counter + ")");
        }
        line(depth, second + "[0] = 99");
        line(depth, "அச்சிடு நீளம்(" + second + "), \" \", " + first + "[0], \" \", " + second + "[" +
                        std::to_string(count) + "]");
        Variable variable;
        variable.kinds = only(List);
        variable.list = std::make_shared<ListModel>();
        variable.list->elements.assign(static_cast<size_t>(count) + 1, only(Integer));
        variables_[first] = variable;
        variables_[second] = variable;
    }

    // A function whose parameter meets values of several kinds.
    void functionWithParameters(int depth) {
        if (depth > 0) return;
        std::string name = fresh("f");
        Kinds kinds = 0;
        std::vector<Kind> given;
        for (int k = 0; k < 1 + random_.below(3); ++k) {
            Kind kind = printable();
            kinds |= only(kind);
            given.push_back(kind);
        }
        line(depth, "செயல் " + name + "(p, q):");
        auto saved = variables_;
        variables_.clear();
        variables_["p"].kinds = kinds;
        variables_["q"].kinds = only(Integer);
        consume(depth + 1, "p", kinds);
        consume(depth + 1, "q", only(Integer));
        line(depth + 1, "எனில் q பெரிது 5:");
        line(depth + 2, "திரும்பு p");
        line(depth + 1, "திரும்பு q");
        variables_ = std::move(saved);
        for (Kind kind : given) {
            int q = random_.below(10);
            Kinds result = q > 5 ? only(kind) : only(Integer);
            std::string holder = fresh("r");
            line(depth, holder + " = " + name + "(" + expression(kind, 1) + ", " + std::to_string(q) + ")");
            variables_[holder].kinds = result;
            consume(depth, holder, result);
        }
    }

    void whileLoop(int depth) {
        std::string counter = fresh("c"), total = fresh("t");
        int rounds = 1 + random_.below(5);
        line(depth, counter + " = 0");
        Kind kind = random_.chance(50) ? Text : Decimal;
        line(depth, total + " = " + (kind == Text ? std::string("\"\"") : std::string("0.0")));
        line(depth, "சுற்று " + counter + " சிறிது " + std::to_string(rounds) + ":");
        line(depth + 1, total + " = " + total + " கூட்டு " + expression(kind == Text ? scalar() : Decimal, 1));
        line(depth + 1, counter + " கூட்டிசேர் 1");
        if (depth < 1 && random_.chance(30)) {
            // The scene in the body sees only its own names: a store into an
            // older name would change what the next round reads.
            auto outside = variables_;
            variables_.clear();
            scene(depth + 1);
            for (auto const& [name, variable] : outside) variables_[name] = variable;
        }
        variables_[counter].kinds = only(Integer);
        variables_[total].kinds = only(kind);
        consume(depth, total, only(kind));
    }

    // ---- Checked values: operators meeting values whose kind only the run knows ----

    std::string expectations_;  // the answer comments, written after the program
    int checks_ = 0;

    Kind knownKind() {
        static const std::vector<Kind> kinds = {Integer, Decimal, Text,     Truth, List,
                                                Map,     Instance, Time, NoValue};
        return random_.pick(kinds);
    }

    // A value of the kind with its content: a few fixed ones for collections, whose printed form is known.
    KnownValue knownValue(Kind kind) {
        KnownValue value;
        value.kind = kind;
        switch (kind) {
            case Integer:
                value.integer = random_.below(21);
                value.source = value.printed = printedInteger(value.integer);
                value.truthy = value.integer != 0;
                break;
            case Decimal:
                value.source = random_.pick(kDecimals);
                value.decimal = std::strtod(value.source.c_str(), nullptr);
                value.printed = printedDecimal(value.decimal);
                break;
            case Text:
                do value.printed = random_.pick(kWords);
                while (value.printed.empty());
                value.source = "\"" + value.printed + "\"";
                break;
            case Truth:
                value.truthy = random_.chance(50);
                value.integer = value.truthy;
                value.source = value.printed = printedTruth(value.truthy);
                break;
            case List: {
                static const std::vector<std::pair<std::string, std::string>> lists = {
                    {"[1, 2]", "[1, 2]"}, {"[\"அ\"]", "[அ]"}, {"[2.5, 3]", "[2.500000, 3]"}};
                std::tie(value.source, value.printed) = random_.pick(lists);
                break;
            }
            case Map: {
                static const std::vector<std::pair<std::string, std::string>> maps = {
                    {"{\"க\": 1}", "{\"க\": 1}"}, {"{\"க\": \"அ\"}", "{\"க\": அ}"}};
                std::tie(value.source, value.printed) = random_.pick(maps);
                break;
            }
            case Instance: value.source = "பை()", value.printed = "<பை>"; break;
            case Time: value.source = "இப்போதுநேரம்()"; break;
            default:  // a function's missing result
                value.kind = NoValue;
                value.source = "வெறுமை()", value.printed = "0", value.truthy = false;
                break;
        }
        return value;
    }

    // Writes what stores the value in a list's element (0), a map's value (1)
    // or a field (2), among values of other kinds, and gives that place.
    std::string stored(KnownValue const& value, int depth, int where) {
        if (where == 0) {
            std::string list = fresh("kl");
            line(depth, list + " = [" + value.source + ", \"அ\", 1]");
            return list + "[0]";
        }
        if (where == 1) {
            std::string map = fresh("km");
            line(depth, map + " = {\"க\": " + value.source + ", \"ங\": 2}");
            return map + "[\"க\"]";
        }
        std::string object = fresh("ko");
        line(depth, object + " = பை()");
        line(depth, object + ".உள்ளே = " + value.source);
        return object + ".உள்ளே";
    }

    // Writes what brings the value to a reader whose kind is unknown until the
    // run (an element, a map's value, a field, a lambda's, a built-in's or a
    // function's result, or a variable holding one) and gives that reader.
    std::string arrive(KnownValue const& value, int depth) {
        int path = random_.below(8);
        switch (path) {
            case 0:
            case 1:
            case 2: return stored(value, depth, path);
            case 3: {
                std::string lambda = fresh("kf");
                line(depth, lambda + " = () => " + value.source);
                return lambda + "()";
            }
            case 4:
                return random_.chance(50) ? "எடு([" + value.source + ", 0], 0)" : "[0, " + value.source + "].பாப்()";
            case 5: return "அதே(" + value.source + ")";
            default: return holder(value, depth);
        }
    }

    // A place the value is stored in, which a compound word can change: an
    // element, a map's value, a field, or a variable given one of those or a result.
    std::string place(KnownValue const& value, int depth) {
        int path = random_.below(4);
        return path < 3 ? stored(value, depth, path) : holder(value, depth);
    }

    // A variable given the value by a reader of unknown kind (at times after a value of another kind).
    std::string holder(KnownValue const& value, int depth) {
        std::string name = fresh("kx");
        if (random_.chance(30)) line(depth, name + " = \"முன்பு\"");
        switch (random_.below(4)) {
            case 0: {
                std::string list = fresh("kl");
                line(depth, list + " = [" + value.source + "]");
                line(depth, name + " = " + list + "[0]");
                break;
            }
            case 1: {
                std::string lambda = fresh("kf");
                line(depth, lambda + " = () => " + value.source);
                line(depth, name + " = " + lambda + "()");
                break;
            }
            case 2: line(depth, name + " = எடு([" + value.source + "], 0)"); break;
            default: line(depth, name + " = அதே(" + value.source + ")"); break;
        }
        return name;
    }

    // Writes the checked lines through a reader or place of the value, or, at
    // times, through a name that holds it in a block: a function's parameter,
    // a loop's variable or a catch block's variable.
    void withRuntimeValue(int depth, KnownValue const& value, bool assignable,
                          std::function<void(int, std::string const&)> const& write) {
        switch (random_.below(10)) {
            case 0:
            case 1: return inFunction(depth, value, write);
            case 2: {  // among values of other kinds, checked in the first round only
                std::string element = fresh("ke"), round = fresh("kc");
                line(depth, round + " = 0");
                line(depth, "ஒவ்வொன்றாக " + element + " இல் [" + value.source + ", \"அ\", 1]:");
                line(depth + 1, round + " கூட்டிசேர் 1");
                line(depth + 1, "எனில் " + round + " சமம் 1:");
                return write(depth + 2, element);
            }
            case 3: {
                std::string caught = fresh("பிழை");
                line(depth, "முயற்சி:");
                line(depth + 1, "அச்சிடு 1 வகு 0");
                line(depth, "பிடி " + caught + ":");
                // Given by a reader of unknown kind: a text given straight away would keep the name a text.
                line(depth + 1, caught + " = " + arrive(value, depth + 1));
                return write(depth + 1, caught);
            }
            default: return write(depth, assignable ? place(value, depth) : arrive(value, depth));
        }
    }

    // The parameter is given the value after a call with a value of another
    // kind, so its kind is mixed (of one kind only, a kind the operator
    // refuses is refused when compiling).
    void inFunction(int depth, KnownValue const& value, std::function<void(int, std::string const&)> const& write) {
        std::string function = fresh("kg");
        line(depth, "செயல் " + function + "(p, இப்போது):");
        line(depth + 1, "எனில் இப்போது:");
        write(depth + 2, "p");
        line(depth + 1, "திரும்பு 0");
        Kind other = knownKind();
        while (other == value.kind) other = knownKind();
        line(depth, function + "(" + knownValue(other).source + ", பொய்)");
        line(depth, function + "(" + value.source + ", மெய்)");
    }

    void check(int depth, std::vector<std::string> const& statements, Answers const& answers) {
        checkRounds(depth, statements, {answers});
    }

    // The marker, then the statements that print the value (in a try block
    // when an error is a sound answer, and at times anyway), and the answer
    // comments: one for each time the lines run, in order.
    void checkRounds(int depth, std::vector<std::string> const& statements, std::vector<Answers> const& rounds) {
        std::string id = std::to_string(++checks_);
        bool guarded = random_.chance(40);
        for (Answers const& answers : rounds) guarded = guarded || mayBeError(answers);
        int inner = guarded ? depth + 1 : depth;
        if (guarded) line(depth, "முயற்சி:");
        line(inner, "அச்சிடு \"≡" + id + "\"");
        for (std::string const& statement : statements) line(inner, statement);
        if (guarded) {
            std::string caught = fresh("பிழை");
            line(depth, "பிடி " + caught + ":");
            line(depth + 1, "அச்சிடு " + caught);
        }
        for (Answers const& answers : rounds) {
            expectations_ += "ஃ≡" + id;
            for (size_t k = 0; k < answers.size(); ++k) expectations_ += (k ? " ¦ " : " ") + answers[k];
            expectations_ += "\n";
        }
    }

    // The value printed straight away or after it is held by a variable.
    std::vector<std::string> printing(std::string const& expression) {
        if (random_.chance(70)) return {"அச்சிடு " + expression};
        std::string held = fresh("kr");
        return {held + " = " + expression, "அச்சிடு " + held};
    }

    // A prefix word on a value of unknown kind; for a number at times in a lambda's body.
    void prefixScene(int depth) {
        if (depth > 0) return;
        KnownValue value = knownValue(knownKind());
        std::string word = random_.pick(kPrefixWords);
        Answers answers = prefixAnswers(word, value);
        if (answers.empty()) return;
        if (!mayBeError(answers) && random_.chance(25)) {
            std::string lambda = fresh("kf");
            line(depth, lambda + " = (x) => " + word + " x");
            return check(depth, printing(lambda + "(" + arrive(value, depth) + ")"), answers);
        }
        withRuntimeValue(depth, value, false, [&](int at, std::string const& operand) {
            // At times the value comes out of a conditional value (its other arm of the same kind).
            if (random_.chance(20))
                return check(at, printing(word + " (" + choosing(operand, knownValue(value.kind).source, at) + ")"),
                             answers);
            // At times a number's result goes on into a two-operand word.
            KnownValue result;
            if (signWord(word, value, result) && random_.chance(30)) {
                KnownValue next = knownValue(random_.chance(50) ? Integer : Decimal);
                return check(at, printing(word + " " + operand + " கூட்டு " + next.source),
                             combinedAnswers("கூட்டு", result, next));
            }
            check(at, printing(word + " " + operand), answers);
        });
    }

    // A condition's value that the run decides: a truth value, a number or a comparison.
    std::pair<std::string, bool> condition(int depth) {
        switch (random_.below(4)) {
            case 0: {
                bool truth = random_.chance(50);
                return {printedTruth(truth), truth};
            }
            case 1: {
                KnownValue value = knownValue(random_.pick(std::vector<Kind>{Integer, Decimal, Truth}));
                return {arrive(value, depth), value.truthy};
            }
            default: {
                KnownValue value = knownValue(Integer);
                int bound = random_.below(21);
                return {arrive(value, depth) + " பெரிது " + std::to_string(bound), value.integer > bound};
            }
        }
    }

    // A conditional value in either form whose condition picks the first arm.
    std::string choosing(std::string const& chosenArm, std::string const& otherArm, int depth) {
        auto [test, truth] = condition(depth);
        std::string thenArm = truth ? chosenArm : otherArm, elseArm = truth ? otherArm : chosenArm;
        std::string text = random_.chance(50) ? test + " ? " + thenArm + " : " + elseArm
                                              : test + " எனில் " + thenArm + " இல்லைஎனில் " + elseArm;
        return random_.chance(30) ? "(" + text + ")" : text;
    }

    // A conditional value in either form, one arm (or both) of unknown kind;
    // at times the arm is a lambda's parameter.
    void conditionalScene(int depth) {
        if (depth > 0) return;
        Kind kind = knownKind();
        if (kind == Time) kind = NoValue;  // the chosen arm is printed; a time prints the clock
        KnownValue chosen = knownValue(kind);
        // Arms of two kinds both known when compiling are refused; with one of unknown kind they are sound.
        KnownValue other = knownValue(random_.chance(70) ? kind : knownKind());
        bool otherAtRun = other.kind != kind || random_.chance(40);
        if (random_.chance(20)) {
            std::string lambda = fresh("kf");
            line(depth, lambda + " = (y) => " + choosing("y", other.source, depth));
            return check(depth, printing(lambda + "(" + arrive(chosen, depth) + ")"), printedAnswers(chosen));
        }
        withRuntimeValue(depth, chosen, false, [&](int at, std::string const& arm) {
            std::string otherArm = otherAtRun ? arrive(other, at) : other.source;
            std::string value = choosing(arm, otherArm, at);
            // At times a number chosen goes on into a two-operand word.
            if ((kind == Integer || kind == Decimal) && random_.chance(30)) {
                KnownValue next = knownValue(random_.chance(50) ? Integer : Decimal);
                bool parenthesised = value.front() == '(';
                return check(at, printing((parenthesised ? value : "(" + value + ")") + " பெருக்கு " + next.source),
                             combinedAnswers("பெருக்கு", chosen, next));
            }
            check(at, printing(value), printedAnswers(chosen));
        });
    }

    // A loop whose rounds bring values of several kinds in turn to one prefix
    // word, compound word or conditional value: one line, every kind.
    void roundsScene(int depth) {
        if (depth > 0) return;
        int family = random_.below(3);
        std::string const& word = random_.pick(kPrefixWords);
        CompoundWord const& compound = random_.pick(kCompoundWords);
        KnownValue operand = compoundOperand(compound);
        auto answersFor = [&](KnownValue const& value) {
            if (family == 0) return prefixAnswers(word, value);
            if (family == 1) return combinedAnswers(compound.combining, value, operand);
            return printedAnswers(value);
        };
        std::string list = fresh("kl"), element = fresh("ke"), elements;
        std::vector<Answers> rounds;
        for (int k = 0, count = 2 + random_.below(3); k < count; ++k) {
            KnownValue value = knownValue(knownKind());
            if (answersFor(value).empty()) value = knownValue(Integer);  // a time printed, say
            elements += (k ? ", " : "") + value.source;
            rounds.push_back(answersFor(value));
        }
        line(depth, list + " = [" + elements + "]");
        line(depth, "ஒவ்வொன்றாக " + element + " இல் " + list + ":");
        if (family == 0) return checkRounds(depth + 1, printing(word + " " + element), rounds);
        if (family == 1) {
            std::string held = fresh("kx");
            return checkRounds(depth + 1,
                               {held + " = " + element, held + " " + compound.word + " " + operand.source,
                                "அச்சிடு " + held},
                               rounds);
        }
        checkRounds(depth + 1, printing(choosing(element, knownValue(knownKind()).source, depth + 1)), rounds);
    }

    // The value a compound word's right side gives: a small number, a decimal or, for joining, a text.
    KnownValue compoundOperand(CompoundWord const& word) {
        bool bitwise = word.combining.find("இருமை") != std::string::npos;
        if (bitwise) return knownValue(Integer);
        if (word.combining == "கூட்டு" && random_.chance(30)) return knownValue(Text);
        KnownValue value = knownValue(random_.chance(70) ? Integer : Decimal);
        if (value.kind == Integer) {  // mostly a divisor other than 0
            value.integer = random_.chance(85) ? 1 + random_.below(9) : 0;
            value.source = value.printed = printedInteger(value.integer);
        }
        return value;
    }

    // A compound word changing a stored value of unknown kind, which is then printed.
    void compoundScene(int depth) {
        if (depth > 0) return;
        KnownValue target = knownValue(knownKind());
        CompoundWord const& word = random_.pick(kCompoundWords);
        KnownValue operand = compoundOperand(word);
        Answers answers = combinedAnswers(word.combining, target, operand);
        if (answers.empty()) return;
        withRuntimeValue(depth, target, true, [&](int at, std::string const& stored) {
            // The right side's kind, too, is at times known only at run time.
            std::string right = random_.chance(30) ? arrive(operand, at) : operand.source;
            check(at, {stored + " " + word.word + " " + right, "அச்சிடு " + stored}, answers);
        });
    }

    // ---- Later forms: chains, member words, methods and called names (each chosen by Forms) ----

    // A scene of a later form, false when its form is left out.
    bool laterScene(int which, int depth) {
        if (which < 6) {
            if (!forms_.chains) return false;
            chainScene(depth);
        } else if (which < 8) {
            if (!forms_.members && !forms_.absent) return false;
            memberScene(depth);
        } else if (which == 8) {
            if (!forms_.methods) return false;
            listMethodScene(depth);
        } else if (which == 9) {
            if (!forms_.methods || methodStructure_.empty()) return false;
            instanceMethodScene(depth);
        } else {
            if (!forms_.calls) return false;
            callScene(depth);
        }
        return true;
    }

    // ---- Chains: each result of an operator on a run-time value is the next one's operand ----

    // Up to three operators, prefix words, built-ins, conditional values or
    // list joins, each on the result of the one before, starting from a value
    // whose kind only the run knows; the last result is printed, or first
    // changed by a compound word. The generator works the value out step by
    // step, using only combinations with one sound answer.
    void chainScene(int depth) {
        if (depth > 0) return;
        static const std::vector<Kind> starts = {Integer, Integer, Integer, Integer, Decimal, Decimal, Text, Truth};
        KnownValue value = knownValue(random_.pick(starts));
        auto chains = [&](int at, std::string const& reader) {
            for (int count = 2 + random_.below(3); count > 0; --count) {
                KnownValue current = value;
                current.source = reader;
                // An integer result meets operator words again before a consumer takes it.
                for (int k = 0, steps = random_.chance(60) ? 3 : 1 + random_.below(2); k < steps; ++k)
                    chainStep(at, current, k > 0 && (current.kind != Integer || random_.chance(50)));
                finishChain(at, current);
            }
        };
        if (forms_.literal) return chains(depth, value.source);
        // Often straight from an element or a map's value, whose kind is decided by the run alone.
        if (random_.chance(50)) return chains(depth, stored(value, depth, random_.below(2)));
        withRuntimeValue(depth, value, false, chains);
    }

    static bool small(KnownValue const& value) {
        double magnitude = value.kind == Decimal ? std::fabs(value.decimal) : std::fabs(static_cast<double>(value.integer));
        return value.kind != Text ? magnitude < 1e12 : value.printed.size() < 200;
    }

    // One step on the value, which then holds the step's result (at times in
    // a variable of its own). The first step is any operator or built-in; a
    // later one most often a consumer of the first one's result: decimal
    // arithmetic, a join, a comparison or a conditional value.
    void chainStep(int at, KnownValue& current, bool consumer) {
        static const std::vector<std::string> joining = {"கூட்டு"};
        for (int tries = 0; tries < 12; ++tries) {
            KnownValue next;
            bool made = false;
            int road = consumer ? random_.below(16) : 16 + random_.below(20);
            if (road < 6) made = twoOperandStep(at, current, kArithmeticWords, next, Decimal);
            else if (road < 9) made = twoOperandStep(at, current, joining, next, Text);
            else if (road < 11) made = twoOperandStep(at, current, kComparisonWords, next);
            else if (road < 14) made = choiceStep(at, current, next);
            else if (road < 29) made = twoOperandStep(at, current, kTwoOperandWords, next);
            else if (road < 31) made = prefixStep(current, next);
            else if (road < 33) made = builtinStep(current, next);
            else if (road < 34) made = choiceStep(at, current, next);
            else if (road < 35) made = listStep(current, next);
            else made = selfStep(at, current, next);
            if (!made || !small(next)) continue;
            if (random_.chance(consumer ? 70 : 30)) {
                std::string held = fresh("kr");
                line(at, held + " = " + next.source);
                next.source = held;
            }
            current = next;
            return;
        }
    }

    // The other operand of a two-operand word: of a kind the word takes beside the current value.
    KnownValue chainOperand(std::string const& word, KnownValue const& current) {
        bool bitwise = word.find("இருமை") != std::string::npos;
        if (bitwise) {
            KnownValue value = knownValue(Integer);
            if (word == "இடதுஇருமை" || word == "வலதுஇருமை") value = integerValue(random_.below(7));
            return value;
        }
        if (word == "மற்றும்" || word == "அல்லது") return knownValue(random_.chance(70) ? Truth : Integer);
        if (word == "கூட்டு" && (current.kind == Text || random_.chance(20)))
            return knownValue(current.kind == Text ? scalar() : Text);
        if (current.kind == Text || current.kind == Truth) return knownValue(current.kind);
        if (word == "வகு" || word == "மீதி") {
            if (random_.chance(30)) return knownValue(Decimal);
            return integerValue(1 + random_.below(9));
        }
        return knownValue(random_.chance(current.kind == Integer ? 40 : 60) ? Integer : Decimal);
    }

    // A two-operand word the value's kind takes, most often: bit words and
    // arithmetic for an integer, arithmetic for a decimal, joins and
    // comparisons for a text, logical words for a truth value.
    std::string wordFor(KnownValue const& current) {
        static const std::vector<std::string> logical = {"மற்றும்", "அல்லது"};
        int choice = random_.below(100);
        switch (current.kind) {
            case Integer:
                return choice < 45   ? random_.pick(kBitWords)
                       : choice < 80 ? random_.pick(kArithmeticWords)
                                     : random_.pick(kTwoOperandWords);
            case Decimal: return choice < 70 ? random_.pick(kArithmeticWords) : random_.pick(kTwoOperandWords);
            case Truth: return choice < 50 ? random_.pick(logical) : random_.pick(kTwoOperandWords);
            default: return choice < 50 ? "கூட்டு" : random_.pick(kTwoOperandWords);
        }
    }

    // A two-operand word of the list (any, chosen by the value's kind, for all
    // of them) with another operand of the kind given, or of one the word takes.
    bool twoOperandStep(int at, KnownValue const& current, std::vector<std::string> const& words, KnownValue& next,
                        Kind otherKind = KindCount) {
        std::string const word = &words == &kTwoOperandWords ? wordFor(current) : random_.pick(words);
        KnownValue other = otherKind == KindCount ? chainOperand(word, current) : knownValue(otherKind);
        bool currentLeft = random_.chance(65);
        if (!combinedValue(word, currentLeft ? current : other, currentLeft ? other : current, next)) return false;
        // The other operand, too, is at times of a kind only the run knows.
        std::string otherSource = random_.chance(25) && !forms_.literal ? arrive(other, at) : other.source;
        std::string left = currentLeft ? current.source : otherSource, right = currentLeft ? otherSource : current.source;
        next.source = "(" + left + " " + word + " " + right + ")";
        return true;
    }

    bool prefixStep(KnownValue const& current, KnownValue& next) {
        std::string const& word = random_.pick(kPrefixWords);
        if (!prefixedValue(word, current, next)) return false;
        next.source = "(" + word + " " + current.source + ")";
        return true;
    }

    // A built-in given the value: its size, its absolute value, the larger or
    // smaller of it and another of its kind, or the value as another kind.
    bool builtinStep(KnownValue const& current, KnownValue& next) {
        bool number = current.kind == Integer || current.kind == Decimal;
        bool integer = current.kind == Integer;
        std::string const& from = current.source;
        switch (random_.below(6)) {
            case 0:
                if (!number || (integer && current.integer == INT64_MIN)) return false;
                next = integer ? integerValue(current.integer < 0 ? -current.integer : current.integer)
                               : decimalValue(std::fabs(current.decimal));
                next.source = "தனிமதிப்பு(" + from + ")";
                return true;
            case 1: {
                if (!number) return false;
                KnownValue other = knownValue(current.kind);
                bool larger = random_.chance(50);
                bool otherWins = integer ? (larger ? other.integer > current.integer : other.integer < current.integer)
                                         : (larger ? other.decimal > current.decimal : other.decimal < current.decimal);
                next = otherWins ? other : current;
                next.source = std::string(larger ? "அதிகபட்சம்(" : "குறைந்தபட்சம்(") + from + ", " + other.source + ")";
                return true;
            }
            case 2:
                if (!number) return false;
                next = integer ? decimalValue(static_cast<double>(current.integer)) : current;
                next.source = "தசமம்(" + from + ")";
                return true;
            case 3:
                if (!number) return false;
                next = integer ? current : integerValue(static_cast<int64_t>(current.decimal));  // toward zero
                next.source = "எண்(" + from + ")";
                return true;
            case 4:
                next = textValue(current.printed);
                next.source = "சரம்(" + from + ")";
                return true;
            default:
                if (current.kind != Text) return false;
                next = integerValue(static_cast<int64_t>(current.printed.size()));  // in bytes, as நீளம் counts
                next.source = "நீளம்(" + from + ")";
                return true;
        }
    }

    // A conditional value: the value as the chosen arm, or a truth value as the condition.
    bool choiceStep(int at, KnownValue const& current, KnownValue& next) {
        if (current.kind == Truth && random_.chance(50)) {
            Kind kind = scalar();
            KnownValue first = knownValue(kind), second = knownValue(kind);
            next = current.truthy ? first : second;
            next.source = "(" + current.source + (random_.chance(50) ? " ? " : " எனில் ") + first.source +
                          (random_.chance(50) ? " : " : " இல்லைஎனில் ") + second.source + ")";
            return true;
        }
        next = current;
        next.source = "(" + choosing(current.source, knownValue(current.kind).source, at) + ")";
        return true;
    }

    // Through a list joined to another by the method இணை: an element of the joined list, or its size.
    bool listStep(KnownValue const& current, KnownValue& next) {
        KnownValue other = knownValue(scalar());
        if (random_.chance(50)) {
            next = current;
            next.source = "எடு([" + other.source + "].இணை([" + current.source + "]), 1)";
            return true;
        }
        next = integerValue(3);
        next.source = "நீளம்([" + current.source + "].இணை([" + other.source + ", " + other.source + "]))";
        return true;
    }

    // A number held by a variable and met with itself (the square of a bit word's result, say).
    bool selfStep(int at, KnownValue const& current, KnownValue& next) {
        static const std::vector<std::string> words = {"பெருக்கு", "கூட்டு", "கழி"};
        std::string const& word = random_.pick(words);
        if (!combinedValue(word, current, current, next)) return false;
        std::string held = fresh("kr");
        line(at, held + " = " + current.source);
        next.source = "(" + held + " " + word + " " + held + ")";
        return true;
    }

    // The chain's last value into a consumer: decimal arithmetic, a join, a
    // comparison, a conditional value, a compound word, or printed as it is.
    void finishChain(int at, KnownValue current) {
        static const std::vector<std::string> decimalWords = {"கூட்டு", "கழி", "பெருக்கு", "வகு"};
        switch (random_.below(6)) {
            case 0:
                if (current.kind == Integer || current.kind == Decimal) {
                    KnownValue decimal = knownValue(Decimal), result;
                    std::string const& word = random_.pick(decimalWords);
                    if (combinedValue(word, decimal, current, result))
                        return check(at, printing("(" + decimal.source + " " + word + " " + current.source + ")"),
                                     printedAnswers(result));
                }
                break;
            case 1: {
                KnownValue text = knownValue(Text), result;
                if (combinedValue("கூட்டு", current, text, result))
                    return check(at, printing(current.source + " கூட்டு " + text.source), printedAnswers(result));
                break;
            }
            case 2:
                for (int tries = 0; tries < 6; ++tries) {
                    KnownValue compared;
                    if (!twoOperandStep(at, current, kComparisonWords, compared)) continue;
                    current = compared;
                    break;
                }
                break;
            case 3:
                if (current.kind != Truth) {
                    KnownValue chosen = current;
                    chosen.source = "(" + choosing(current.source, knownValue(current.kind).source, at) + ")";
                    KnownValue result, other = chainOperand("கூட்டு", current);
                    if (combinedValue("கூட்டு", chosen, other, result))
                        return check(at, printing(chosen.source + " கூட்டு " + other.source), printedAnswers(result));
                }
                break;
            case 4: {
                static const std::vector<CompoundWord> byOne = {{"ஒன்றுசேர்", "கூட்டு"}, {"ஒன்றுகழி", "கழி"}};
                bool counting = random_.chance(20);
                CompoundWord const& word = counting ? random_.pick(byOne) : random_.pick(kCompoundWords);
                KnownValue operand = compoundOperand(word), result;
                if (counting && (current.kind == Text || operand.kind == Text)) break;
                if (!combinedValue(word.combining, current, operand, result)) break;
                std::string held = fresh("kx");
                return check(at, {held + " = " + current.source, held + " " + word.word + " " + operand.source,
                                  "அச்சிடு " + held},
                             printedAnswers(result));
            }
            default: break;
        }
        check(at, printing(current.source), printedAnswers(current));
    }

    // ---- Member words and methods of built-in kinds, beside structures that use the same names ----

    // A time value's field and the range it lies in.
    struct TimeField {
        std::string word;
        int64_t least;
    };
    static std::vector<TimeField> const& timeFields() {
        static const std::vector<TimeField> fields = {{"வினாடி", 0}, {"நிமிடம்", 0}, {"மணி", 0},   {"நாள்", 1},
                                                      {"மாதம்", 1},  {"ஆண்டு", 2024}, {"வாரநாள்", 0}};
        return fields;
    }

    // A method of கணக்கு gives தான்.மொத்தம் + its constant + its arguments.
    struct MethodModel {
        int arity = 0;  // arguments besides தான்
        int64_t constant = 0;
    };
    std::vector<std::pair<std::string, int64_t>> memberFields_;  // அறை's fields, named like built-in members
    std::map<std::string, MethodModel> methodStructure_;         // கணக்கு's methods, named like list methods
    int64_t methodTotal_ = 0;                                    // கணக்கு's field மொத்தம்

    // At times a structure whose fields are named like built-in members (அறை)
    // and one whose methods are named like list methods, with the list
    // method's number of arguments or another (கணக்கு). Once declared, every
    // member word and method of the program meets them.
    void clashingStructures() {
        if (forms_.members && random_.chance(75)) {
            std::vector<std::string> words = {"நீளம்"};
            for (TimeField const& field : timeFields()) words.push_back(field.word);
            for (std::string const& word : words)
                if (random_.chance(word == "நீளம்" ? 60 : 30)) memberFields_.push_back({word, random_.below(3000)});
            if (memberFields_.empty()) memberFields_.push_back({random_.pick(words), random_.below(3000)});
            out_ += "கட்டமைப்பு அறை:\n";
            for (auto const& [word, value] : memberFields_) out_ += "    " + word + " = " + printedInteger(value) + "\n";
        }
        if (forms_.methods && random_.chance(75)) {
            static const std::vector<std::pair<std::string, int>> listMethods = {{"சேர்", 1}, {"இணை", 1}, {"நீளம்", 0}};
            methodTotal_ = random_.below(50);
            out_ += "கட்டமைப்பு கணக்கு:\n    மொத்தம் = " + printedInteger(methodTotal_) + "\n";
            for (auto const& [name, listArity] : listMethods) {
                if (!random_.chance(60) && !(name == "நீளம்" && methodStructure_.empty())) continue;
                MethodModel& method = methodStructure_[name];
                method.arity = random_.chance(50) ? listArity : random_.below(3);
                method.constant = 100 * static_cast<int64_t>(methodStructure_.size());
                std::string parameters = "தான்", body = "தான்.மொத்தம் கூட்டு " + printedInteger(method.constant);
                for (int k = 0; k < method.arity; ++k) {
                    parameters += ", உ" + std::to_string(k);
                    body += " கூட்டு உ" + std::to_string(k);
                }
                out_ += "    செயல் " + name + "(" + parameters + "):\n        திரும்பு " + body + "\n";
            }
        }
    }

    // What a member word gives a value of each kind: the built-in member (a
    // size; a time field, compared with the least it can be), the field of an
    // instance that has it, or ஞவ-303 where neither exists (ஞவ-324 too, for
    // an instance).
    struct MemberCase {
        KnownValue value;
        Answers answers;
    };
    std::vector<MemberCase> memberCases(std::string const& word, TimeField const* field) {
        std::vector<MemberCase> cases;
        auto add = [&](Kind kind, std::string const& source, Answers answers) {
            if (!(mayBeError(answers) ? forms_.absent : forms_.members)) return;
            KnownValue value;
            value.kind = kind;
            value.source = source;
            cases.push_back({value, answers});
        };
        auto measured = [&](int64_t size) { return field ? Answers{kTypeMismatch} : Answers{printedInteger(size)}; };
        static const std::vector<std::pair<std::string, int>> lists = {
            {"[1, 2]", 2}, {"[\"அ\"]", 1}, {"[2.5, 3, 4]", 3}, {"[]", 0}};
        static const std::vector<std::pair<std::string, int>> maps = {{"{\"க\": 1}", 1}, {"{\"க\": 1, \"ங\": \"அ\"}", 2}};
        auto const& list = random_.pick(lists);
        add(List, list.first, measured(list.second));
        auto const& map = random_.pick(maps);
        add(Map, map.first, measured(map.second));
        KnownValue text = knownValue(Text);
        add(Text, text.source, measured(static_cast<int64_t>(text.printed.size())));  // in bytes, as நீளம் counts
        add(Time, "இப்போதுநேரம்()", field ? Answers{printedTruth(true)} : Answers{kTypeMismatch});
        bool withField = false;
        for (auto const& [name, value] : memberFields_)
            if (name == word) {
                withField = true;
                add(Instance, "அறை()", {field ? printedTruth(value >= field->least) : printedInteger(value)});
            }
        // An instance without the field: its structure lacks the member (either error is sound).
        add(Instance, withField ? "பை()" : random_.chance(50) || memberFields_.empty() ? "பை()" : "அறை()",
            {kTypeMismatch, kNoSuchMember});
        add(Integer, knownValue(Integer).source, {kTypeMismatch});
        return cases;
    }

    // A member word a built-in kind answers (a size or a time field) on a
    // value of one kind or, in a loop, of several kinds in turn.
    void memberScene(int depth) {
        if (depth > 0) return;
        std::string word = !memberFields_.empty() && random_.chance(60) ? random_.pick(memberFields_).first
                           : random_.chance(40)                         ? "நீளம்"
                                                                        : random_.pick(timeFields()).word;
        TimeField const* field = nullptr;
        for (TimeField const& time : timeFields())
            if (time.word == word) field = &time;
        std::vector<MemberCase> cases = memberCases(word, field);
        if (cases.empty()) return;
        std::string member = "." + word + (field ? " பெரிதுசமம் " + printedInteger(field->least) : "");
        if (cases.size() > 1 && random_.chance(30)) {
            std::string list = fresh("kl"), element = fresh("ke"), elements;
            std::vector<Answers> rounds;
            for (MemberCase const& one : cases) {
                elements += (rounds.empty() ? "" : ", ") + one.value.source;
                rounds.push_back(one.answers);
            }
            line(depth, list + " = [" + elements + "]");
            line(depth, "ஒவ்வொன்றாக " + element + " இல் " + list + ":");
            return checkRounds(depth + 1, printing(element + member), rounds);
        }
        MemberCase one = random_.pick(cases);
        // A value that has the member is at times held by a name whose kind is known when compiling.
        if (!mayBeError(one.answers) && random_.chance(30)) {
            std::string name = fresh("kv");
            line(depth, name + " = " + one.value.source);
            if (one.value.source == "அறை()" && random_.chance(50)) {  // the field given a new value first
                int64_t value = random_.below(3000);
                line(depth, name + "." + word + " = " + printedInteger(value));
                one.answers = {field ? printedTruth(value >= field->least) : printedInteger(value)};
            }
            return check(depth, printing(name + member), one.answers);
        }
        withRuntimeValue(depth, one.value, false,
                         [&](int at, std::string const& reader) { check(at, printing(reader + member), one.answers); });
    }

    // Writes the value into one of the roads a receiver comes by (a name, an
    // element, a loop's variable, a field, a parameter, a function's result)
    // and the lines `write` gives for that receiver.
    void throughRoad(int depth, std::string const& source, std::function<void(int, std::string const&)> const& write) {
        switch (random_.below(6)) {
            case 0: {
                std::string name = fresh("kv");
                line(depth, name + " = " + source);
                return write(depth, name);
            }
            case 1: {
                std::string table = fresh("kt");
                line(depth, table + " = [" + source + "]");
                return write(depth, table + "[0]");
            }
            case 2: {
                std::string element = fresh("ke");
                line(depth, "ஒவ்வொன்றாக " + element + " இல் [" + source + "]:");
                return write(depth + 1, element);
            }
            case 3: {
                std::string object = fresh("ko");
                line(depth, object + " = பை()");
                line(depth, object + ".உள்ளே = " + source);
                return write(depth, object + ".உள்ளே");
            }
            case 4: {
                std::string function = fresh("kg");
                line(depth, "செயல் " + function + "(p):");
                write(depth + 1, "p");
                line(depth + 1, "திரும்பு 0");
                line(depth, function + "(" + source + ")");
                return;
            }
            default: {
                std::string held = fresh("kx");
                line(depth, held + " = அதே(" + source + ")");
                return write(depth, held);
            }
        }
    }

    // A list method (சேர், இணை, நீளம்) on a list reached by any road, in a
    // program that may declare a structure method of the same name.
    void listMethodScene(int depth) {
        if (depth > 0) return;
        std::vector<KnownValue> elements;
        for (int k = 0, count = random_.below(4); k < count; ++k)
            elements.push_back(knownValue(random_.chance(60) ? Integer : Text));
        auto written = [](std::vector<KnownValue> const& values, bool printed) {
            std::string text = "[";
            for (size_t k = 0; k < values.size(); ++k) text += (k ? ", " : "") + (printed ? values[k].printed : values[k].source);
            return text + "]";
        };
        KnownValue added = knownValue(random_.chance(60) ? Integer : Text);
        std::vector<KnownValue> grown = elements;
        grown.push_back(added);
        static const std::vector<std::string> methods = {"சேர்", "இணை", "நீளம்"};
        std::string method = random_.pick(methods);
        throughRoad(depth, written(elements, false), [&](int at, std::string const& receiver) {
            if (method == "சேர்") {
                line(at, receiver + ".சேர்(" + added.source + ")");
                return check(at, printing(receiver), {written(grown, true)});
            }
            if (method == "இணை")
                return check(at, printing(receiver + ".இணை([" + added.source + "])"), {written(grown, true)});
            check(at, printing(receiver + ".நீளம்()"), {printedInteger(static_cast<int64_t>(elements.size()))});
        });
    }

    // A method of கணக்கு named like a list method, on an instance reached by
    // any road; at times a loop brings a list and an instance in turn to one
    // நீளம்() that both take.
    void instanceMethodScene(int depth) {
        if (depth > 0) return;
        std::vector<std::string> names;
        for (auto const& entry : methodStructure_) names.push_back(entry.first);
        std::string name = random_.pick(names);
        MethodModel const& method = methodStructure_[name];
        std::string arguments;
        int64_t result = methodTotal_ + method.constant;
        for (int k = 0; k < method.arity; ++k) {
            KnownValue argument = knownValue(Integer);
            arguments += (k ? ", " : "") + argument.source;
            result += argument.integer;
        }
        std::string call = "." + name + "(" + arguments + ")";
        if (name == "நீளம்" && method.arity == 0 && random_.chance(40)) {
            std::string element = fresh("ke");
            line(depth, "ஒவ்வொன்றாக " + element + " இல் [[1, 2, 3], கணக்கு(), [\"அ\"]]:");
            return checkRounds(depth + 1, printing(element + call), {{"3"}, {printedInteger(result)}, {"1"}});
        }
        throughRoad(depth, "கணக்கு()", [&](int at, std::string const& receiver) {
            check(at, printing(receiver + call), {printedInteger(result)});
        });
    }

    // ---- Called names: a parameter, a local or a loop's variable holding a lambda, named like a function ----

    // The name is one of the program's functions (or the prelude's lambda
    // variable) or a built-in; inside the body the name holding the lambda is
    // the one called. The function of that name is called outside as well.
    void callScene(int depth) {
        if (depth > 0) return;
        static const std::vector<std::string> names = {"அதே",        "தேர்ந்தெடு", "நிரப்பு",  "அடுக்குத்தொகை", "வெறுமை",
                                                       "ஒன்றுகூட்டு", "தனிமதிப்பு", "அதிகபட்சம்", "நீளம்",          "சரம்"};
        std::string const& name = random_.pick(names);
        int64_t constant = 1 + random_.below(200);
        bool adds = random_.chance(50);
        auto lambda = [&](int64_t by) {
            return std::string("(x) => x ") + (adds ? "கூட்டு " : "பெருக்கு ") + printedInteger(by);
        };
        auto applied = [&](int64_t by, int64_t x) { return adds ? x + by : x * by; };
        KnownValue argument = knownValue(Integer);
        std::string given = random_.chance(30) ? arrive(argument, depth) : argument.source;
        std::string function = fresh("kg");
        int64_t answer;
        switch (random_.below(3)) {
            case 0:  // a parameter
                line(depth, "செயல் " + function + "(" + name + ", v):");
                line(depth + 1, "திரும்பு " + name + "(v)");
                given = lambda(constant) + ", " + given;
                answer = applied(constant, argument.integer);
                break;
            case 1:  // a local
                line(depth, "செயல் " + function + "(v):");
                line(depth + 1, name + " = " + lambda(constant));
                line(depth + 1, "திரும்பு " + name + "(v)");
                answer = applied(constant, argument.integer);
                break;
            default: {  // a loop's variable, over two lambdas
                std::string total = fresh("kn");
                line(depth, "செயல் " + function + "(v):");
                line(depth + 1, total + " = 0");
                line(depth + 1, "ஒவ்வொன்றாக " + name + " இல் [" + lambda(constant) + ", " + lambda(constant + 1) + "]:");
                line(depth + 2, total + " = " + total + " கூட்டு " + name + "(v)");
                line(depth + 1, "திரும்பு " + total);
                answer = applied(constant, argument.integer) + applied(constant + 1, argument.integer);
                break;
            }
        }
        check(depth, printing(function + "(" + given + ")"), {printedInteger(answer)});
        // The function or built-in of that name, untouched outside.
        if (name == "அதே") check(depth, printing("அதே(" + argument.source + ")"), {argument.printed});
        if (name == "தனிமதிப்பு") check(depth, printing("தனிமதிப்பு(கழி " + argument.source + ")"), {argument.printed});
        if (name == "ஒன்றுகூட்டு")
            check(depth, printing("ஒன்றுகூட்டு(" + argument.source + ")"), {printedInteger(argument.integer + 1)});
    }
};

}  // namespace

int main(int argc, char** argv) {
    Forms forms;
    if (argc < 2 || argc > 3 || (argc == 3 && !forms.choose(argv[2]))) {
        std::fprintf(stderr, "usage: %s SEED [all | none | FORM,FORM...] (forms: chains members absent methods calls literal)\n",
                     argv[0]);
        return 2;
    }
    uint64_t seed = std::strtoull(argv[1], nullptr, 10);
    std::fputs(Generator(seed, forms).program().c_str(), stdout);
    return 0;
}
