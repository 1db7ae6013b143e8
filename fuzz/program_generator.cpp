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
//   irvam_program_generator SEED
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

const std::vector<std::string> kWords = {"அ", "வணக்கம்", "abc", "தமிழ்", "x y", "", "கணினி", "Zz"};
const std::vector<std::string> kDecimals = {"2.5", "0.25", "10.75", "3.0", "1.5", "100.125"};

class Generator {
public:
    explicit Generator(uint64_t seed) : random_(seed) {}

    std::string program() {
        out_ += "ஃ உருவாக்கப்பட்ட நிரல்\n";
        out_ += prelude();
        int scenes = 14 + random_.below(10);
        for (int k = 0; k < scenes; ++k) scene(0);
        out_ += "அச்சிடு \"முடிவு\"\n";
        return out_ + expectations_;
    }

private:
    Random random_;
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
        switch (random_.below(25)) {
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
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SEED\n", argv[0]);
        return 2;
    }
    uint64_t seed = std::strtoull(argv[1], nullptr, 10);
    std::fputs(Generator(seed).program().c_str(), stdout);
    return 0;
}
