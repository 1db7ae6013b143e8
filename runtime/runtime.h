// The run-time helpers' shared contract: block layouts, registry kinds and every helper's C signature.
#ifndef IRVAM_RUNTIME_H
#define IRVAM_RUNTIME_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Kept equal to irvam_layout and BlockKind of the code generator (a unit test compares them).
#define TAMIL_LIST_TAG 0x7E4C4953545F4A56ull
#define TAMIL_MAP_TAG 0x7E4D4150535F4A56ull
#define TAMIL_KIND_BITS 4
#define TAMIL_KIND_MASK ((1 << TAMIL_KIND_BITS) - 1)
#define TAMIL_SPLIT_ROOM 1024
#define TAMIL_CONCAT_SPARE 1024

// In WebAssembly an address is a 32-bit number that a program's integers may
// well equal: there a value word that holds an address carries this tag above
// the address (a pointer made from the word drops it again). Natively none.
#ifdef __wasm__
#define TAMIL_ADDRESS_TAG 0x007E500000000000ull
#else
#define TAMIL_ADDRESS_TAG 0ull
#endif
// The tag for generated code, which reads it (registry.c).
extern const uint64_t __tamil_address_tag;
// The lowest stack pointer a web application's function may begin at (generated
// code reads it; runtime/web/stack.c sets it); 0, no limit, elsewhere.
extern uint64_t __tamil_stack_limit;
// The line a program ends with when memory runs out (the code generator prints the same).
#define TAMIL_OUT_OF_MEMORY_LINE "🚨 ஞவ-382: மெமரி பற்றாக்குறை (Out of Memory)!"
// Noted when the system refuses value memory; a fault that follows from it
// (code writing through the null block) ends as the out-of-memory line does.
void tamil_note_memory_refused(void);
int tamil_fault_from_refused_memory(void const* address);
// Prints the out-of-memory line after the output so far and ends with status 1.
void tamil_end_out_of_memory(void);
// The value word of a pointer (0 for null).
static inline int64_t tamil_word_of(void const* pointer) {
    return pointer ? (int64_t)((uint64_t)(uintptr_t)pointer | TAMIL_ADDRESS_TAG) : 0;
}

enum tamil_kind {
    TAMIL_NONE = 0,
    TAMIL_LIST = 1,
    TAMIL_MAP = 2,
    TAMIL_TEXT = 3,
    TAMIL_OTHER = 4,
    TAMIL_DECIMAL = 5,  // a heap cell holding one double: a decimal kept in a list, map or argument
    TAMIL_TRUTH = 6,    // never entered: one of the two truth texts, told by its address (dynamic.c)
    TAMIL_TIME = 7,     // a broken-down time (struct tm) that இப்போதுநேரம் made
    TAMIL_MOVED = 15,   // a list or map that moved: the info's upper bits hold its new address
};

// ---- Blocks and their kinds ----
// A new block of `bytes` bytes from the value's address on, its info word set
// (a list or map also gets its tag one word before); null when there is no
// memory. When the system grants no value memory at all, the program ends
// with the out-of-memory line (memory_refused.c).
int64_t* __tamil_new_value(int64_t bytes, int64_t info);
char* __tamil_new_text(int64_t bytes);
// Bytes usable from the value's address on (0 for no block), and giving a block back.
int64_t __tamil_value_room(int64_t value);
// A text's length in bytes: noted in the block of a text made here, else counted.
int64_t tamil_text_length(char const* text);
void tamil_note_text_length(char* text, int64_t length);
void __tamil_free_value(int64_t value);
// Makes the block at the value hold `bytes` bytes from its value address on
// without moving it, when it is the last block carved and there is room
// after it: 1 when it now holds them.
int64_t tamil_grow_in_place(int64_t value, int64_t bytes);
// Gives the storage of a block that moved back to the system (natively), all
// but its header, which leads every holder of the old address to the new one.
void tamil_release_moved(int64_t value);
// The list or map block of the kind at the value (moves followed) with its room in entries; null when there is none.
int64_t* tamil_block_with_room(int64_t value, int64_t kind, int64_t* room);
// The list or map the value is now (after moves), or an empty list when it is no block of the kind.
int64_t* __tamil_block_at(int64_t value, int64_t kind);
int64_t __tamil_current_address(int64_t value);
void __tamil_mark_moved(int64_t from, int64_t to);
int64_t __tamil_reg_find(int64_t address);
void __tamil_reg_put(int64_t address, int64_t info, int64_t replace);
int64_t __tamil_block_count(int64_t value, int64_t kind);
int64_t __tamil_is_text(int64_t value);
int64_t __tamil_kind_of(int64_t value);

// ---- Decimals kept as dynamic values ----
int64_t __tamil_box_decimal(double value);
double __tamil_unbox_decimal(int64_t value);
int64_t __tamil_dynamic_from_pointer(char* pointer);

// ---- Dynamic values: kind, truth, arithmetic and comparison by kind ----
int64_t __tamil_truth_value(int64_t truth);
int64_t __tamil_dynamic_kind(int64_t value);
int64_t __tamil_truth(int64_t value);
double __tamil_dynamic_number(int64_t value);

// ---- Texts ----
char* __tamil_double_text(double value);
char* __tamil_integer_text(int64_t value);
char* __tamil_value_text(int64_t value);
char* __tamil_pointer_text(char* pointer);
char* __tamil_join(char const* left, char const* right);
// The growth record of one text variable: its own buffer, the buffer's room and the text's length.
struct tamil_text_growth {
    char* buffer;
    int64_t room;
    int64_t length;
};
char* __tamil_text_append(char* text, char const* tail, struct tamil_text_growth* growth);
char* __tamil_text_adopt(char* old, char* fresh, struct tamil_text_growth* growth);
char* __tamil_text_replace(char* old, char* value, struct tamil_text_growth* growth);
// Gives back `text`, made from `original` for one use, unless it is `original` itself.
void __tamil_release_text(char* text, int64_t original);
char* __tamil_text_append_value(char* text, int64_t value, struct tamil_text_growth* growth);
char* __tamil_str_replace(char const* text, char const* pattern, char const* replacement);
int64_t* __tamil_str_split(char const* text, char const* separator);
char* __tamil_utf8_substr(char const* text, int64_t start, int64_t count);
int64_t __tamil_compare(int64_t left, int64_t leftIsPointer, int64_t right, int64_t rightIsPointer);
// Which operands of the arithmetic helpers may hold a dynamic value.
enum { TAMIL_LEFT_DYNAMIC = 1, TAMIL_RIGHT_DYNAMIC = 2 };
// The operations of `__tamil_arithmetic`; `__tamil_add` is operation 0. The
// bit operations take whole numbers only; the two prefix ones read the right operand alone.
enum tamil_arithmetic {
    TAMIL_ADD = 0,
    TAMIL_SUBTRACT = 1,
    TAMIL_MULTIPLY = 2,
    TAMIL_DIVIDE = 3,
    TAMIL_REMAINDER = 4,
    TAMIL_BIT_AND = 5,
    TAMIL_BIT_OR = 6,
    TAMIL_BIT_XOR = 7,
    TAMIL_SHIFT_LEFT = 8,
    TAMIL_SHIFT_RIGHT = 9,
    TAMIL_NEGATE = 10,
    TAMIL_COMPLEMENT = 11,
};
int64_t __tamil_arithmetic_fits(int64_t left, int64_t right, int64_t operation, int64_t sides);
int64_t __tamil_add(int64_t left, int64_t right, int64_t sides);
int64_t __tamil_arithmetic(int64_t operation, int64_t left, int64_t right, int64_t sides);

// ---- Printing ----
void __tamil_print_dynamic(int64_t value);
// The same, each followed by a line feed.
void __tamil_print_dynamic_line(int64_t value);
void __tamil_print_integer_line(int64_t value);
void __tamil_print_text_line(char const* text);
// The structure names, in the order of the identities instances carry (1 for the first).
void __tamil_name_structures(char const* const* names, int64_t count);
void __tamil_print_list(int64_t* list);
void __tamil_print_map(int64_t* map);
void __tamil_print_double(double value);

// ---- Lists and maps ----
int64_t* __tamil_list_reverse(int64_t* list);
int64_t* __tamil_list_sort(int64_t* list);
int64_t* __tamil_list_concat(int64_t* first, int64_t* second);
int64_t __tamil_list_pop(int64_t* list);
int64_t* __tamil_list_append(int64_t* list, int64_t value, int64_t mayMove);
void __tamil_list_remove(int64_t* list, int64_t index);
int64_t __tamil_length(int64_t value, int64_t isPointer);
int64_t __tamil_map_get(int64_t map, char const* key);
int64_t __tamil_map_store(int64_t map, char const* key, int64_t value, int64_t mayMove);
int64_t __tamil_map_put(int64_t map, char const* key, int64_t value);

// ---- Files and folders ----
// What write and append give: a program tests the value against 0.
enum { TAMIL_FILE_DONE = 0, TAMIL_FILE_FAILED = -1 };
int64_t __tamil_file_write(char const* path, char const* text, int64_t append);
char* __tamil_file_read(char const* path);
int64_t __tamil_file_exists(char const* path);
int64_t __tamil_file_size(char const* path);
int64_t __tamil_file_copy(char const* source, char const* destination);
char* __tamil_current_folder(void);
// ---- Maths: conversions through dynamic values, rounding, extremes, random integers ----
enum tamil_rounding { TAMIL_ROUND_NEAREST = 0, TAMIL_ROUND_UP = 1, TAMIL_ROUND_DOWN = 2 };
int64_t __tamil_decimal_to_integer(double value);
int64_t __tamil_to_integer(int64_t value);
double __tamil_to_decimal(int64_t value);
int64_t __tamil_round(double value, int64_t mode);
int64_t __tamil_round_dynamic(int64_t value, int64_t mode);
int64_t __tamil_min_max(int64_t first, int64_t second, int64_t largest);
int64_t __tamil_random_between(int64_t lowest, int64_t highest);
int64_t __tamil_absolute_dynamic(int64_t value);

// ---- What the built-ins were handed ----
// The kinds a built-in tells apart, as a learner names them; `accepted` masks are 1 << kind.
enum tamil_value_kind {
    TAMIL_VALUE_INTEGER = 0,
    TAMIL_VALUE_DECIMAL = 1,
    TAMIL_VALUE_TEXT = 2,
    TAMIL_VALUE_TRUTH = 3,
    TAMIL_VALUE_LIST = 4,
    TAMIL_VALUE_MAP = 5,
    TAMIL_VALUE_INSTANCE = 6,
    TAMIL_VALUE_TIME = 7,
    TAMIL_VALUE_LAMBDA = 8,
    TAMIL_VALUE_KIND_COUNT = 9,
};
int64_t __tamil_value_kind(int64_t word, int64_t isPointer);
char const* __tamil_value_kind_word(int64_t kind);
// An instance's structure identity; 0 for any other value.
int64_t __tamil_instance_identity(int64_t word);
char* __tamil_kind_refusal(int64_t word, int64_t isPointer, int64_t accepted, char const* builtin, int64_t line);
// A text indexed or walked as a list: its refusal (NULL for any other value).
char* __tamil_text_not_list(int64_t word, int64_t isPointer, int64_t line);
char* __tamil_any_text(int64_t word, int64_t isPointer);
void __tamil_fail(char const* caught);

// ---- Console, process and time ----
// The error line printed when recursion exhausts the stack (native programs only).
void __tamil_guard_stack(char const* line);
// Runs the program's body on a stack of its own and returns its status (native programs only).
int __tamil_run_program(int (*body)(int, char**), int argc, char** argv);
#define TAMIL_INPUT_ROOM 1024     // a line read is at most 1023 bytes and its NUL
#define TAMIL_TIME_TEXT_ROOM 64
#define TAMIL_FULL_TIME_FORMAT "%d-%m-%Y %H:%M:%S"  // a time value's text form
struct tm;
char* __tamil_read_line(char const* prompt);
void __tamil_sleep_seconds(double seconds);
int64_t __tamil_run_command(char const* command);
char* __tamil_environment(char const* name);
struct tm* __tamil_now(void);
// The fields a time value offers by name, in the generator's order; -1 for a value that is no time value.
enum tamil_time_field {
    TAMIL_TIME_SECOND, TAMIL_TIME_MINUTE, TAMIL_TIME_HOUR, TAMIL_TIME_DAY,
    TAMIL_TIME_MONTH, TAMIL_TIME_YEAR, TAMIL_TIME_WEEKDAY,
};
int64_t __tamil_time_field(int64_t value, int64_t field);
char* __tamil_format_time(struct tm const* moment, char const* format);

#ifdef __cplusplus
}
#endif

#endif
