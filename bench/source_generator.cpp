// Benchmark programs: functions with conditions, loops, lists and text joins.
#include "bench/source_generator.h"

#include <sstream>
#include <vector>

namespace {

std::vector<std::string> functionLines(size_t index) {
    const std::string n = std::to_string(index);
    return {
        "செயல் கணக்கு_" + n + "(அ, ஆ):",
        "    மொத்தம் = அ கூட்டு ஆ பெருக்கு " + n,
        "    எண்கள் = [1, 2, 3.5, " + n + "]",
        "    எனில் மொத்தம் பெரிது 10:",
        "        அச்சிடு \"பெரியது: \" கூட்டு மொத்தம்  ஃ ஒரு குறிப்பு",
        "    இல்லை:",
        "        மொத்தம் = மொத்தம் பெருக்கு 2",
        "    திரும்பு மொத்தம்",
        "",
    };
}

}  // namespace

std::string generateProgramOfBytes(size_t bytes) {
    std::string program;
    for (size_t index = 0; program.size() < bytes; ++index) {
        for (const std::string& line : functionLines(index)) program += line + "\n";
    }
    return program;
}

std::string generateProgramOfLines(size_t lines) {
    std::string program;
    size_t written = 0;
    for (size_t index = 0;; ++index) {
        const std::vector<std::string> function = functionLines(index);
        if (written + function.size() > lines) break;
        for (const std::string& line : function) program += line + "\n";
        written += function.size();
    }
    // Whole functions only, then single assignments up to the exact count.
    for (; written < lines; ++written) program += "மதிப்பு = " + std::to_string(written) + "\n";
    return program;
}
