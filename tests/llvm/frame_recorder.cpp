// The recording frame layer: recording bodies for the runtime's declarations, the recorder's answers, the run.
#include "tests/llvm/frame_recorder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <iostream>
#include <set>
#include <utility>

#include <sys/uio.h>
#include <unistd.h>

#include <llvm/ExecutionEngine/ExecutionEngine.h>
#include <llvm/ExecutionEngine/MCJIT.h>
#include <llvm/IR/IRBuilder.h>
#include <llvm/IR/Verifier.h>
#include <llvm/Support/DynamicLibrary.h>
#include <llvm/Support/TargetSelect.h>
#include <llvm/Support/raw_ostream.h>

#include "runtime/web/frame_facts.h"
#include "runtime/web/hit_test.h"
#include "runtime/web/web_runtime.h"

namespace frame_test {
namespace {

// ---- What the recording bodies pass ----
// One letter per argument: how the recorder reads it.
enum ArgumentKind : char {
    kDecimal = 'f',  // float or double, passed as a double
    kWhole = 'i',    // an integer of up to 32 bits, as a double
    kWide = 'l',     // a wider integer, as a double
    kPointer = 'p',  // passed as it is
    kOther = '?',    // nothing readable is passed
};

// These names are the link between the generated module and this process: the IR calls the
// recorder functions by name, and bindHostSymbols gives the same names their addresses. The
// exception is frame_recorder_note_constant_texts, which is defined inside the module and looked
// up from here.
const char* const kRecordNumberName = "frame_recorder_call";
const char* const kRecordTextName = "frame_recorder_call_text";
const char* const kNoteTextsName = "frame_recorder_note_constant_texts";
const char* const kNoteTextName = "frame_recorder_note_text";
// Removed from the front of a printed name, so irvam_draw_box appears as draw_box. The list below
// has another job: it picks the declarations that get a recording body, and emscripten_ names are
// printed whole.
const char* const kRuntimePrefix = "irvam_";
const char* const kRuntimePrefixes[] = {"irvam_", "emscripten_"};
// Every frame makes these, and widgets that test their press before drawing end it for the hit-testing (whose cases
// check what that does); the lines would only add noise.
const char* const kUnprintedCalls[] = {"irvam_web_begin_frame", "irvam_web_end_frame", "irvam_ui_press_end"};
// Functions whose first whole-number argument is a widget's memory-derived id.
const char* const kIdFunctionWords[] = {"listview", "grid"};
// A widget number, an index or a state stays well below this; an id made from an address does not.
constexpr double kLargestPlainWhole = 1 << 20;

// ---- The recorder ----

struct Call {
    std::string name;  // full name
    // One ArgumentKind letter per argument, so its length is also the argument count that bounds
    // the accessors below.
    std::string kinds;
    // Both arrays have a slot for every argument, with 0 or null in the one that does not apply.
    // They lie in the stack frame of the recording body, so a Call must not outlive the call it
    // describes.
    double const* numbers;
    void* const* pointers;

    // An index past the last argument reads as 0 (or null for pointer), so an answer may ask for
    // an argument that a shorter signature does not have.
    double number(size_t i) const { return i < kinds.size() ? numbers[i] : 0; }
    // A double holds every 32-bit integer exactly, so a kWhole argument comes back unchanged.
    int32_t whole(size_t i) const { return static_cast<int32_t>(number(i)); }
    char const* pointer(size_t i) const { return i < kinds.size() ? static_cast<char const*>(pointers[i]) : nullptr; }
};

// Per-id states of the small controls, by kind of control as the runtime keeps them.
enum ControlKind { kToggle, kRadio, kTab, kPage, kDialog, kDropdown, kDropdownSelection, kSlider };

// All state of one run. The named states, texts and controls live on from frame to frame, which is
// how a click in one frame shows in the next; only lines and listsBegun start anew with each
// frame.
struct Recorder {
    FrameSetup setup;
    int frame = 0;  // 0 while main runs, then 1, 2, ...
    // Pairs the nth list begun in a frame with the nth entry of setup.listOffsets, so it must go
    // back to 0 before each frame.
    size_t listsBegun = 0;
    std::vector<std::string> lines;
    std::map<std::string, int32_t> states;
    std::map<std::string, int32_t> seenDefaults;  // what a toggle starts from before anything set the name
    std::map<std::string, std::string> texts;
    // Keyed by kind and id together, so a toggle and a slider with the same id do not share a
    // value.
    std::map<std::pair<int, int32_t>, double> controls;
    std::vector<std::pair<char const*, size_t>> constantTexts;
    // Compared by address, not by content: a text is known only through the very pointer that was
    // handed out.
    std::set<char const*> madeTexts;
    std::deque<std::string> ownTexts;  // texts the recorder hands out; a deque keeps their addresses

    // Through the hit-testing the click comes in the second frame: the first one lays out what it finds.
    bool clickNow() const { return setup.clicked && frame == (setup.hitTested ? 2 : 1); }
    // All four edges count as inside: a box at (0, 0) of 600 by 400 holds a click at (600, 400) as
    // well as one at (20, 20).
    bool holdsClick(double x, double y, double w, double h) const {
        return clickNow() && setup.clickX >= x && setup.clickX <= x + w && setup.clickY >= y && setup.clickY <= y + h;
    }
    // The first value is used only when the control has no entry yet; later calls get the stored
    // one. The reference stays valid while other controls are added, since a std::map does not
    // move its entries.
    double& control(ControlKind kind, int32_t id, double first) {
        return controls.try_emplace({kind, id}, first).first->second;
    }
    // Hands out a copy that lives as long as the recorder, so the program may keep the pointer
    // across frames and a later change of the named text does not alter it.
    char const* own(std::string const& text) {
        ownTexts.push_back(text);
        madeTexts.insert(ownTexts.back().c_str());
        return ownTexts.back().c_str();
    }
    // A made text is recognised by its start alone, a constant by any address within its bytes, so
    // a pointer into the middle of a constant counts too.
    bool isKnownText(char const* p) const {
        if (madeTexts.count(p)) return true;
        for (auto const& [start, size] : constantTexts)
            if (p >= start && p < start + size) return true;
        return false;
    }
};

// ---- Texts the recorder did not see made (the console helpers' results) ----
constexpr size_t kLongestText = 1 << 16;
constexpr size_t kReadPiece = 256;

// Reads up to the terminating zero through the kernel, so an address that is
// not readable fails instead of ending the run.
bool readZeroTerminated(char const* p, std::string& bytes) {
    // The bytes gathered so far are also the offset of the next read. A text of 300 bytes takes
    // two rounds: the first adds 256 bytes, the second finds the zero after 44 more.
    while (bytes.size() < kLongestText) {
        char piece[kReadPiece];
        iovec local{piece, kReadPiece};
        iovec remote{const_cast<char*>(p + bytes.size()), kReadPiece};
        // Reading our own process through this call reports a bad address as an error, where a
        // plain read would raise a signal.
        ssize_t got = process_vm_readv(getpid(), &local, 1, &remote, 1, 0);
        if (got <= 0) return false;
        // Only the part that was really read is searched; without a zero in it, the end is got
        // itself and the whole part is appended.
        size_t end = std::find(piece, piece + got, '\0') - piece;
        bytes.append(piece, end);
        if (end < static_cast<size_t>(got)) return true;
    }
    // No zero within kLongestText bytes, so this is not taken for a text.
    return false;
}

// Whole UTF-8 characters and no control characters but tab and line breaks:
// a list's count, a structure's fields or an address do not pass.
bool looksLikeText(std::string const& bytes) {
    for (size_t i = 0; i < bytes.size();) {
        auto lead = static_cast<unsigned char>(bytes[i]);
        // The top bits of the lead byte give the length of the character. For "அ" (E0 AE 85), 0xE0
        // >> 4 is 0xE, hence 3 bytes. A continuation byte in lead position matches no pattern and
        // gives 0, which is refused below.
        size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (!length || i + length > bytes.size()) return false;
        if (lead < 0x20 && lead != '\t' && lead != '\n' && lead != '\r') return false;
        if (lead == 0x7F) return false;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

// The functions the generated code calls have no parameter for the recorder, so they reach it
// here. It points at a local of runRecorded and is set only during a run, so runs must not
// overlap.
Recorder* g_recorder = nullptr;

bool startsWith(std::string const& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// Looks for the word anywhere in the name, so the begin and end calls of vertical and horizontal
// lists match alike.
bool isIdFunction(std::string const& name) {
    for (const char* word : kIdFunctionWords)
        if (name.find(word) != std::string::npos) return true;
    return false;
}

// %g drops trailing zeros and keeps six significant digits: 20.0 prints as 20, and 1234567 as
// 1.23457e+06.
std::string formatNumber(double value) {
    char text[48];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string formatArgument(Call const& call, size_t i) {
    switch (call.kinds[i]) {
        case kDecimal:
        case kWide: return formatNumber(call.number(i));
        case kWhole: {
            // Finds the first 'i' among the kinds, wherever it stands: for the kinds "pif" that is
            // argument 1, and a later whole number of the same call is still printed.
            bool firstOfIdFunction = isIdFunction(call.name) && call.kinds.find(kWhole) == i;
            // An id made from an address may differ from run to run, so it is replaced by a fixed
            // word and expected output can be compared as text. The absolute value catches ids
            // that turn out negative as 32-bit integers.
            if (firstOfIdFunction || std::fabs(call.number(i)) >= kLargestPlainWhole) return "#id";
            return formatNumber(call.number(i));
        }
        case kPointer: {
            // The order matters: null first, then pointers known to be texts, which are read
            // directly, and only then the guarded read for an unknown address. Whatever does not
            // read as a text prints as ptr, without its address.
            char const* p = call.pointer(i);
            if (!p) return "null";
            if (g_recorder->isKnownText(p)) return "\"" + std::string(p) + "\"";
            std::string bytes;
            return readZeroTerminated(p, bytes) && looksLikeText(bytes) ? "\"" + bytes + "\"" : "ptr";
        }
        default: return "?";
    }
}

// Leaving a call out of the lines does not leave it unanswered: the entry points call the answer
// functions separately, so an unprinted irvam_ui_press_end still reaches the hit-testing.
void record(Call const& call) {
    for (const char* name : kUnprintedCalls)
        if (call.name == name) return;
    std::string line = startsWith(call.name, kRuntimePrefix) ? call.name.substr(std::strlen(kRuntimePrefix)) : call.name;
    line += "(";
    for (size_t i = 0; i < call.kinds.size(); ++i) line += (i ? ", " : "") + formatArgument(call, i);
    g_recorder->lines.push_back(line + ")");
}

// ---- The answers ----

using NumberAnswer = double (*)(Recorder&, Call const&);
struct NumberRow {
    const char* name;
    NumberAnswer answer;
};

// Reads x, y, width and height from four arguments in a row, starting at index at, because the
// widgets put different arguments before their rectangle.
double pressOf(Recorder& r, Call const& c, size_t at) {
    float x = static_cast<float>(c.number(at)), y = static_cast<float>(c.number(at + 1));
    float w = static_cast<float>(c.number(at + 2)), h = static_cast<float>(c.number(at + 3));
    // The registration must stand before clickNow. In the first frame clickNow is false, and with
    // the order turned round the && would skip registering, so the second frame's click would have
    // no layout to land on.
    if (r.setup.hitTested) return irvam_hit_register(IRVAM_HIT_PRESS, x, y, w, h) && r.clickNow();
    return r.holdsClick(x, y, w, h);
}

// What the runtime's drawing and list calls tell its hit-testing, when presses go through it.
double noteForHitTest(Recorder& r, Call const& c) {
    if (!r.setup.hitTested) return 0;
    // The index counts all arguments, whatever their kind, so at(0) and pointer(5) follow the same
    // numbering although they read different arrays.
    auto at = [&c](size_t i) { return static_cast<float>(c.number(i)); };
    if (c.name == "irvam_draw_box") irvam_hit_note_painting(at(0), at(1), at(2), at(3), c.pointer(5));
    else if (c.name == "irvam_draw_button") irvam_hit_note_drawing(at(0), at(1), at(2), at(3));
    else if (c.name == "irvam_draw_image") irvam_hit_note_picture(at(0), at(1), at(2), at(3));
    else if (c.name == "irvam_draw_circle_avatar" && c.pointer(6) && *c.pointer(6)) irvam_hit_note_picture(at(0), at(1), at(2), at(2));
    else if (c.name == "irvam_draw_circle_avatar") irvam_hit_note_painting(at(0), at(1), at(2), at(2), c.pointer(3));
    else if (c.name == "irvam_draw_modal_backdrop") irvam_hit_register(IRVAM_HIT_BLOCKER, 0, 0, at(0), at(1));
    else if (c.name == "irvam_ui_press_end") irvam_hit_end_press(at(0), at(1), at(2), at(3));
    else if (c.name == "irvam_ui_input_overlay_named") irvam_hit_register(IRVAM_HIT_FIELD, at(1), at(2), at(3), at(4));
    else if (c.name == "irvam_ui_listview_end" || c.name == "irvam_ui_listview_h_end") irvam_hit_pop_clip();
    return 0;
}

// A choice of a group (radio, tab, page dot): 1 when it is the group's selected index.
double groupChoice(Recorder& r, Call const& c, ControlKind kind) {
    // The arguments are group id, own index, rectangle from 2 to 5, and the index selected at
    // first. With 0 selected and a press on item 2, item 0 has already answered 1 when item 2
    // takes the selection, so both answer 1 in that frame; from the next frame on only item 2
    // does.
    double& selected = r.control(kind, c.whole(0), c.whole(6));
    if (pressOf(r, c, 2)) selected = c.whole(1);
    return selected == c.whole(1);
}

double flipOnPress(Recorder& r, Call const& c, ControlKind kind) {
    // The arguments are id, rectangle from 1 to 4, and the starting state, where anything but 0
    // counts as on. The new state is answered in the same frame as the press.
    double& on = r.control(kind, c.whole(0), c.whole(5) != 0);
    if (pressOf(r, c, 1)) on = !on;
    return on;
}

// Searched by the full runtime name. A function without a row is still recorded and answers 0, so
// a row is needed only where the program depends on another answer.
const NumberRow kNumberAnswers[] = {
    {"irvam_get_screen_width", [](Recorder& r, Call const&) -> double { return r.setup.screenWidth; }},
    {"irvam_get_screen_height", [](Recorder& r, Call const&) -> double { return r.setup.screenHeight; }},
    {"irvam_get_scroll_y", [](Recorder& r, Call const&) -> double { return r.setup.scrollY; }},
    {"irvam_get_mouse_x", [](Recorder& r, Call const&) -> double { return r.setup.clickX; }},
    {"irvam_get_mouse_y", [](Recorder& r, Call const&) -> double { return r.setup.clickY; }},
    {"irvam_get_mouse_clicked", [](Recorder& r, Call const&) -> double { return r.clickNow(); }},
    {"irvam_ui_button",
     [](Recorder& r, Call const& c) -> double { return pressOf(r, c, 0) ? IRVAM_PRESS_CLICKED : IRVAM_PRESS_NONE; }},
    {"irvam_is_hovered", [](Recorder& r, Call const& c) { return pressOf(r, c, 0); }},
    {"irvam_is_clicked", [](Recorder& r, Call const& c) { return pressOf(r, c, 0); }},
    {"irvam_get_button_offset_y",
     [](Recorder&, Call const& c) -> double {
         int32_t const state = c.whole(0);
         return state == IRVAM_PRESS_CLICKED || state == IRVAM_PRESS_HELD ? 1 : state == IRVAM_PRESS_HOVER ? -1 : 0;
     }},
    {"irvam_ui_toggle", [](Recorder& r, Call const& c) { return flipOnPress(r, c, kToggle); }},
    {"irvam_ui_dropdown_trigger", [](Recorder& r, Call const& c) { return flipOnPress(r, c, kDropdown); }},
    {"irvam_ui_radio", [](Recorder& r, Call const& c) { return groupChoice(r, c, kRadio); }},
    {"irvam_ui_tab_item", [](Recorder& r, Call const& c) { return groupChoice(r, c, kTab); }},
    {"irvam_ui_tab_press",
     [](Recorder& r, Call const& c) -> double {
         // Without a press the control is left alone, so no entry is made here and
         // irvam_ui_get_active_tab can still supply the starting tab.
         if (!pressOf(r, c, 2)) return IRVAM_PRESS_NONE;
         r.control(kTab, c.whole(0), c.whole(1)) = c.whole(1);
         return IRVAM_PRESS_CLICKED;
     }},
    {"irvam_ui_page_dot", [](Recorder& r, Call const& c) { return groupChoice(r, c, kPage); }},
    {"irvam_ui_get_active_tab", [](Recorder& r, Call const& c) { return r.control(kTab, c.whole(0), c.whole(1)); }},
    {"irvam_ui_get_active_page", [](Recorder& r, Call const& c) { return r.control(kPage, c.whole(0), c.whole(1)); }},
    {"irvam_ui_get_dialog_state",
     [](Recorder& r, Call const& c) { return r.control(kDialog, c.whole(0), c.whole(1)); }},
    {"irvam_ui_get_dropdown_selection",
     [](Recorder& r, Call const& c) { return r.control(kDropdownSelection, c.whole(0), c.whole(1)); }},
    {"irvam_ui_dialog_action",
     [](Recorder& r, Call const& c) -> double {
         if (!pressOf(r, c, 2)) return 0;
         // State 0 closes the dialog, and irvam_ui_get_dialog_state reads the same entry from then
         // on. An action whose dialog was never asked about creates the entry.
         r.control(kDialog, c.whole(0), 0) = 0;
         return 1;
     }},
    {"irvam_ui_slider",
     [](Recorder& r, Call const& c) {
         double& ratio = r.control(kSlider, c.whole(0), c.number(5));
         double x = c.number(1), w = c.number(3);
         // The width is tested first to avoid dividing by 0, which also keeps a slider without
         // width out of the hit-testing. A click at 150 on a slider from 100 with width 200 gives
         // (150 - 100) / 200 = 0.25; the result is held between 0 and 1.
         if (w > 0 && pressOf(r, c, 1)) ratio = std::fmin(1, std::fmax(0, (r.setup.clickX - x) / w));
         return ratio;
     }},
    {"irvam_ui_listview_begin",
     [](Recorder& r, Call const& c) -> double {
         // Each clip pushed here is popped by noteForHitTest when the list's end call comes, so
         // begin and end calls have to pair up.
         if (r.setup.hitTested)
             irvam_hit_push_clip(static_cast<float>(c.number(1)), static_cast<float>(c.number(2)),
                                 static_cast<float>(c.number(3)), static_cast<float>(c.number(4)));
         size_t at = r.listsBegun++;
         return at < r.setup.listOffsets.size() ? r.setup.listOffsets[at] : 0;
     }},
    {"irvam_ui_get_named_state",
     [](Recorder& r, Call const& c) -> double {
         if (!c.pointer(0)) return c.whole(1);
         auto found = r.states.find(c.pointer(0));
         if (found != r.states.end()) return found->second;
         // The default is kept apart from states, so the name still counts as never set: a later
         // call with another default gets that one, while a toggle knows where to start.
         r.seenDefaults[c.pointer(0)] = c.whole(1);
         return c.whole(1);
     }},
    {"irvam_ui_set_named_state",
     [](Recorder& r, Call const& c) -> double {
         if (c.pointer(0)) r.states[c.pointer(0)] = c.whole(1);
         return 0;
     }},
    // Flips 0 and 1, or steps through 0 .. cycle-1; a name never set starts
    // from the default its widget last asked with, as in the runtime.
    {"irvam_ui_toggle_named_state",
     [](Recorder& r, Call const& c) -> double {
         if (!c.pointer(0)) return 0;
         std::string name = c.pointer(0);
         if (!r.states.count(name)) r.states[name] = r.seenDefaults.count(name) ? r.seenDefaults[name] : 0;
         int32_t& value = r.states[name];
         int32_t cycle = c.whole(1);
         // With a cycle of 3 the value goes 0, 1, 2, 0. With a cycle of 1 or less it flips, and
         // any value but 0 becomes 0.
         value = cycle > 1 ? (value + 1) % cycle : value == 0;
         return value;
     }},
    {"irvam_ui_set_named_str",
     [](Recorder& r, Call const& c) -> double {
         if (c.pointer(0)) r.texts[c.pointer(0)] = c.pointer(1) ? c.pointer(1) : "";
         return 0;
     }},
};

// Each call that does not return a pointer passes through here, first to inform the hit-testing
// and then to find its answer.
double answerNumber(Call const& call) {
    noteForHitTest(*g_recorder, call);
    // The horizontal list begins as the vertical one does.
    std::string name = call.name == "irvam_ui_listview_h_begin" ? "irvam_ui_listview_begin" : call.name;
    for (NumberRow const& row : kNumberAnswers)
        if (name == row.name) return row.answer(*g_recorder, call);
    return 0;
}

// A named text falls back to the default in argument 1, and a null default to the empty text. Any
// other function returning a pointer gets an empty text instead of null, except irvam_get_vg.
void* answerText(Call const& call) {
    Recorder& r = *g_recorder;
    if (call.name == "irvam_get_vg") return nullptr;
    if (call.name == "irvam_ui_get_named_str") {
        auto found = call.pointer(0) ? r.texts.find(call.pointer(0)) : r.texts.end();
        if (found != r.texts.end()) return const_cast<char*>(r.own(found->second));
        return const_cast<char*>(r.own(call.pointer(1) ? call.pointer(1) : ""));
    }
    return const_cast<char*>(r.own(""));
}

Call callOf(char const* name, char const* kinds, double const* numbers, void* const* pointers) {
    return Call{name, kinds, numbers, pointers};
}

// Entered from the recording bodies of all functions that do not return a pointer. The answer
// travels as a double whatever the declared result is, and the body converts it.
extern "C" double frame_recorder_call(char const* name, char const* kinds, double const* numbers,
                                      void* const* pointers) {
    Call call = callOf(name, kinds, numbers, pointers);
    record(call);
    return answerNumber(call);
}

extern "C" void* frame_recorder_call_text(char const* name, char const* kinds, double const* numbers,
                                          void* const* pointers) {
    Call call = callOf(name, kinds, numbers, pointers);
    record(call);
    return answerText(call);
}

// Called by the module's own notes function before main runs, so constants are already known when
// the first call is recorded.
extern "C" void frame_recorder_note_text(char const* start, int64_t size) {
    g_recorder->constantTexts.emplace_back(start, static_cast<size_t>(size));
}

// ---- The real text helpers, their results remembered as texts ----

char* madeText(char* text) {
    // Remembers the address, so the result prints as a text when it is later passed to a recorded
    // call; null is passed on without being remembered.
    if (text) g_recorder->madeTexts.insert(text);
    return text;
}
extern "C" char* frame_str_concat(char const* a, char const* b) { return madeText(irvam_ui_str_concat(a, b)); }
extern "C" char* frame_any_to_str(int64_t v) { return madeText(irvam_ui_any_to_str(v)); }
extern "C" char* frame_flt_to_str(double v) { return madeText(irvam_ui_flt_to_str(v)); }
extern "C" char* frame_str_sub(char const* t, int32_t s, int32_t n) { return madeText(irvam_ui_str_sub(t, s, n)); }
extern "C" char* frame_eval_math(char const* t) { return madeText(irvam_ui_eval_math(t)); }

struct RealHelper {
    const char* name;
    void* address;
};
// Used twice: bindHostSymbols binds these names to the addresses, and isRealHelper keeps the same
// names from getting a recording body. The first five go through wrappers because they make texts;
// the others are bound directly.
const RealHelper kRealHelpers[] = {
    {"irvam_ui_str_concat", reinterpret_cast<void*>(&frame_str_concat)},
    {"irvam_ui_any_to_str", reinterpret_cast<void*>(&frame_any_to_str)},
    {"irvam_ui_flt_to_str", reinterpret_cast<void*>(&frame_flt_to_str)},
    {"irvam_ui_str_sub", reinterpret_cast<void*>(&frame_str_sub)},
    {"irvam_ui_eval_math", reinterpret_cast<void*>(&frame_eval_math)},
    {"irvam_ui_str_len", reinterpret_cast<void*>(&irvam_ui_str_len)},
    {"irvam_ui_str_cmp", reinterpret_cast<void*>(&irvam_ui_str_cmp)},
    {"irvam_malloc", reinterpret_cast<void*>(&irvam_malloc)},
    {"irvam_free", reinterpret_cast<void*>(&irvam_free)},
};

void bindHostSymbols() {
    // A null file name opens the process itself, so its exported symbols can be found.
    // wantsRecordingBody relies on that search, so this has to run before makeRunnableHere.
    llvm::sys::DynamicLibrary::LoadLibraryPermanently(nullptr);
    for (RealHelper const& helper : kRealHelpers) llvm::sys::DynamicLibrary::AddSymbol(helper.name, helper.address);
    llvm::sys::DynamicLibrary::AddSymbol(kRecordNumberName, reinterpret_cast<void*>(&frame_recorder_call));
    llvm::sys::DynamicLibrary::AddSymbol(kRecordTextName, reinterpret_cast<void*>(&frame_recorder_call_text));
    llvm::sys::DynamicLibrary::AddSymbol(kNoteTextName, reinterpret_cast<void*>(&frame_recorder_note_text));
}

// ---- The module made runnable here ----

bool isRealHelper(llvm::StringRef name) {
    for (RealHelper const& helper : kRealHelpers)
        if (name == helper.name) return true;
    return false;
}

// Runtime functions get a recording body, and so does any other called
// declaration this process cannot supply (a browser-only function).
bool wantsRecordingBody(llvm::Function const& f) {
    // Functions with a body keep it. A variadic declaration is left out because a recording body
    // can store only the arguments its signature names.
    if (!f.isDeclaration() || f.isIntrinsic() || f.isVarArg() || isRealHelper(f.getName())) return false;
    std::string name = f.getName().str();
    // The recorder's own functions must stay declarations, as a recording body for one of them
    // would end up calling itself.
    if (name == kRecordNumberName || name == kRecordTextName || name == kNoteTextName) return false;
    for (const char* prefix : kRuntimePrefixes)
        if (startsWith(name, prefix)) return true;
    // Reached by names without a runtime prefix. One that nothing uses needs no body, and one
    // found in this process keeps its real implementation.
    return !f.use_empty() && !llvm::sys::DynamicLibrary::SearchForAddressOfSymbol(name);
}

// The parameters are name, kinds, number array and pointer array, in the order of the extern "C"
// functions above. All are passed as byte pointers, so a change on either side must be made on
// both.
llvm::FunctionType* recorderType(llvm::LLVMContext& c, llvm::Type* result) {
    llvm::Type* pointer = llvm::Type::getInt8PtrTy(c);
    return llvm::FunctionType::get(result, {pointer, pointer, pointer, pointer}, false);
}

// The body: arguments into a number array and a pointer array, the recorder
// called with the function's name and the argument kinds, its answer returned.
void defineRecordingBody(llvm::Function& f) {
    llvm::LLVMContext& c = f.getContext();
    llvm::Module& m = *f.getParent();
    // The declaration's promises (reads nothing, ...) do not hold for a body that records.
    f.setAttributes(llvm::AttributeList());
    // Giving the declaration a first block turns it into a definition, so its name is no longer
    // looked up outside the module.
    llvm::IRBuilder<> b(llvm::BasicBlock::Create(c, "record", &f));
    llvm::Type* number = b.getDoubleTy();
    llvm::Type* pointer = b.getInt8PtrTy();
    // At least one slot, so the arrays are not of length zero for a function without arguments.
    unsigned count = std::max(1u, static_cast<unsigned>(f.arg_size()));
    llvm::Value* numbers = b.CreateAlloca(llvm::ArrayType::get(number, count), nullptr, "numbers");
    llvm::Value* pointers = b.CreateAlloca(llvm::ArrayType::get(pointer, count), nullptr, "pointers");
    // For a function taking (i32 7, float 0.5, text) this becomes "ifp", with the numbers {7, 0.5,
    // 0} and the pointers {null, null, text}.
    std::string kinds;
    for (llvm::Argument& argument : f.args()) {
        llvm::Type* type = argument.getType();
        llvm::Value* asNumber = llvm::ConstantFP::get(number, 0);
        llvm::Value* asPointer = llvm::ConstantPointerNull::get(llvm::cast<llvm::PointerType>(pointer));
        char kind = kOther;
        if (type->isFloatingPointTy()) {
            asNumber = b.CreateFPCast(&argument, number);
            kind = kDecimal;
        } else if (type->isIntegerTy()) {
            unsigned bits = type->getIntegerBitWidth();
            // A one-bit true read as signed would be -1, so it is converted as unsigned and prints
            // as 1.
            asNumber = bits == 1 ? b.CreateUIToFP(&argument, number) : b.CreateSIToFP(&argument, number);
            kind = bits <= 32 ? kWhole : kWide;
        } else if (type->isPointerTy()) {
            asPointer = b.CreatePointerCast(&argument, pointer);
            kind = kPointer;
        }
        unsigned i = argument.getArgNo();
        b.CreateStore(asNumber, b.CreateConstInBoundsGEP2_32(llvm::ArrayType::get(number, count), numbers, 0, i));
        b.CreateStore(asPointer, b.CreateConstInBoundsGEP2_32(llvm::ArrayType::get(pointer, count), pointers, 0, i));
        kinds += kind;
    }
    llvm::Value* arguments[] = {b.CreateGlobalStringPtr(f.getName(), "recorded_name"),
                                b.CreateGlobalStringPtr(kinds, "recorded_kinds"), b.CreatePointerCast(numbers, pointer),
                                b.CreatePointerCast(pointers, pointer)};
    llvm::Type* result = f.getReturnType();
    // A pointer cannot travel in the double answer, so these functions call the other entry point
    // and cast its result to their own type.
    if (result->isPointerTy()) {
        auto text = m.getOrInsertFunction(kRecordTextName, recorderType(c, pointer));
        b.CreateRet(b.CreatePointerCast(b.CreateCall(text, arguments), result));
        return;
    }
    auto recordNumber = m.getOrInsertFunction(kRecordNumberName, recorderType(c, number));
    // The call is made even when the result is void, since it does the recording; the branches
    // below only fit the answer to the declared type. For a one-bit result any answer but 0 is
    // true.
    llvm::Value* answer = b.CreateCall(recordNumber, arguments);
    if (result->isVoidTy())
        b.CreateRetVoid();
    else if (result->isFloatingPointTy())
        b.CreateRet(b.CreateFPCast(answer, result));
    else if (result->isIntegerTy(1))
        b.CreateRet(b.CreateFCmpONE(answer, llvm::ConstantFP::get(number, 0)));
    else if (result->isIntegerTy())
        b.CreateRet(b.CreateFPToSI(answer, result));
    else
        b.CreateRet(llvm::Constant::getNullValue(result));
}

// The bytes of a constant text global: a C string, or the empty text's zero array.
size_t constantTextSize(llvm::GlobalVariable const& global) {
    // A size of 0 means the global is not a text, and the caller then makes no note for it.
    if (!global.isConstant() || !global.hasInitializer()) return 0;
    llvm::Constant const* value = global.getInitializer();
    // isCString demands a byte array whose only zero is its last element, and the count includes
    // that zero: "அ" gives 3 + 1 = 4.
    if (auto const* data = llvm::dyn_cast<llvm::ConstantDataSequential>(value))
        return data->isCString() ? data->getNumElements() : 0;
    auto const* array = llvm::dyn_cast<llvm::ArrayType>(value->getType());
    // LLVM stores an all-zero array as an aggregate zero, not as data, so the empty text needs a
    // test of its own; its size is 1.
    if (llvm::isa<llvm::ConstantAggregateZero>(value) && array && array->getElementType()->isIntegerTy(8))
        return array->getNumElements();
    return 0;
}

// A function that tells the recorder where every constant text lies, so a
// pointer argument prints as a text only when it is one.
void defineConstantTextNotes(llvm::Module& m) {
    llvm::LLVMContext& c = m.getContext();
    llvm::IRBuilder<> b(c);
    auto* type = llvm::FunctionType::get(b.getVoidTy(), false);
    // External linkage lets runRecorded find the function by name in the engine.
    auto* notes = llvm::Function::Create(type, llvm::GlobalValue::ExternalLinkage, kNoteTextsName, m);
    b.SetInsertPoint(llvm::BasicBlock::Create(c, "notes", notes));
    auto note = m.getOrInsertFunction(kNoteTextName,
                                      llvm::FunctionType::get(b.getVoidTy(), {b.getInt8PtrTy(), b.getInt64Ty()}, false));
    for (llvm::GlobalVariable& global : m.globals())
        if (size_t size = constantTextSize(global))
            b.CreateCall(note, {b.CreatePointerCast(&global, b.getInt8PtrTy()), b.getInt64(size)});
    b.CreateRetVoid();
}

void makeRunnableHere(LLVMGenerator& generator) {
    // The console's helpers (the logic part may call them) come in as for an in-process run.
    generator.webMode = false;
    // Linking comes before the search for declarations, so that the search sees the module as it
    // will be run.
    if (!generator.linkRuntime()) std::exit(1);
    llvm::Module& m = *generator.module;
    // Collected first because defineRecordingBody inserts the recorder's declarations into the
    // module, and the function list should not grow while it is walked.
    std::vector<llvm::Function*> recorded;
    for (llvm::Function& f : m)
        if (wantsRecordingBody(f)) recorded.push_back(&f);
    for (llvm::Function* f : recorded) defineRecordingBody(*f);
    defineConstantTextNotes(m);
    std::string findings;
    llvm::raw_string_ostream stream(findings);
    // verifyModule returns true when it finds the module broken.
    if (llvm::verifyModule(m, &stream)) {
        std::cerr << "the recording module does not verify:\n" << stream.str() << std::endl;
        std::exit(1);
    }
}

template <class Signature>
Signature* functionOf(llvm::ExecutionEngine& engine, const char* name) {
    // A name the engine does not find has the address 0, which becomes a null pointer that the
    // caller must test before calling.
    return reinterpret_cast<Signature*>(engine.getFunctionAddress(name));
}

void runRecorded(LLVMGenerator& generator, FrameSetup const& setup) {
    Recorder recorder;
    recorder.setup = setup;
    recorder.states = setup.namedStates;
    recorder.texts = setup.namedTexts;
    // Has to be set before any generated code runs, beginning with notes(), because each entry
    // point uses it without a test.
    g_recorder = &recorder;

    LLVMLinkInMCJIT();
    llvm::InitializeNativeTarget();
    llvm::InitializeNativeTargetAsmPrinter();
    bindHostSymbols();
    makeRunnableHere(generator);
    std::string error;
    // The module moves into the engine here, so the generator has none afterwards and cannot be
    // run a second time.
    llvm::EngineBuilder builder(std::move(generator.module));
    builder.setErrorStr(&error).setEngineKind(llvm::EngineKind::JIT).setOptLevel(llvm::CodeGenOpt::None);
    std::unique_ptr<llvm::ExecutionEngine> engine(builder.create());
    if (!engine) {
        std::cerr << "no engine: " << error << std::endl;
        std::exit(1);
    }
    // Code must be finished and its memory made executable before any function in it is called.
    engine->finalizeObject();
    auto* notes = functionOf<void()>(*engine, kNoteTextsName);
    auto* main = functionOf<int()>(*engine, "main");
    auto* frame = functionOf<void()>(*engine, "irvam_render_frame");
    if (!notes || !main || !frame) {
        std::cerr << "the module has no main or no frame function" << std::endl;
        std::exit(1);
    }
    notes();
    // What the program prints goes to standard error: standard output holds the calls alone.
    std::fflush(stdout);
    // The redirection is made on the descriptor, so it catches the program's output whichever
    // library writes it. The flush before it sends text already buffered to the real standard
    // output.
    int output = dup(STDOUT_FILENO);
    dup2(STDERR_FILENO, STDOUT_FILENO);
    main();
    irvam_hit_reset();
    // The counter is the one clickNow reads, so the click falls in frame 1, or in frame 2 with
    // hit-testing. Lines are cleared before each frame, so only the last frame's calls are
    // printed; with no frames at all, those of main remain.
    for (recorder.frame = 1; recorder.frame <= setup.frames; ++recorder.frame) {
        recorder.lines.clear();
        recorder.listsBegun = 0;
        if (setup.hitTested)
            irvam_hit_begin_frame(static_cast<float>(setup.clickX), static_cast<float>(setup.clickY),
                                  static_cast<float>(setup.scrollY));
        frame();
    }
    // Flushed while the descriptor still leads to standard error; otherwise the program's buffered
    // text would come out among the recorded calls.
    std::fflush(stdout);
    dup2(output, STDOUT_FILENO);
    close(output);
    for (std::string const& line : recorder.lines) std::cout << line << "\n";
    g_recorder = nullptr;
}

}  // namespace

// For callers that already hold a generator. Its module is used up by the run.
void recordGenerated(LLVMGenerator& generator, FrameSetup const& setup) { runRecorded(generator, setup); }

RunResult runFrames(std::string const& source, FrameSetup const& setup) {
    return ui_test::generateWeb(
        source, [&](LLVMGenerator& generator) { runRecorded(generator, setup); }, setup.sliceInstructions);
}

std::string recordFrame(std::string const& source, FrameSetup const& setup) {
    RunResult r = runFrames(source, setup);
    // Adds a test failure without stopping the test, so the caller goes on with an empty string;
    // an expectation that some call is absent may then hold, but the test still fails.
    if (r.status != 0) {
        ADD_FAILURE() << "the frame did not run\n" << r;
        return "";
    }
    return r.out;
}

// Compares the whole name before the parenthesis, so draw_box does not pick up a longer name
// beginning the same way. Names are given as printed, without irvam_. The order of the calls is
// kept, and each kept line ends with a line break.
std::string callsNamed(std::string const& calls, std::vector<std::string> const& names) {
    std::string kept;
    for (size_t start = 0, end; start < calls.size(); start = end + 1) {
        end = calls.find('\n', start);
        // The last line may lack a line break; its end is then the end of the text, and start
        // moves past it to finish the loop.
        if (end == std::string::npos) end = calls.size();
        std::string line = calls.substr(start, end - start);
        std::string name = line.substr(0, line.find('('));
        if (std::find(names.begin(), names.end(), name) != names.end()) kept += line + "\n";
    }
    return kept;
}

std::string recordApp(std::string const& body, FrameSetup const& setup, std::string const& logic) {
    return recordFrame(ui_test::webApp(body, logic), setup);
}

}  // namespace frame_test
