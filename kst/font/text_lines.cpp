/*
 * Cuts zero-terminated text at a separator by repeated forward search, and counts separators
 * without building the lines.
 */
#include <cstring>

#include "kst/font/text.h"

namespace kst {

std::vector<std::string_view> splitLines(const char* text, const char* separator) {
    std::vector<std::string_view> lines;
    // Null text reads as empty and so gives no lines.
    std::string_view rest = text ? text : "";
    const std::string_view cut = separator ? separator : "";
    if (!cut.empty()) {
        for (size_t found = rest.find(cut); found != std::string_view::npos; found = rest.find(cut)) {
            lines.push_back(rest.substr(0, found));
            rest.remove_prefix(found + cut.size());
        }
    }
    if (!rest.empty()) lines.push_back(rest);
    return lines;
}

int32_t countOccurrences(const char* text, const char* separator) {
    if (!text || !separator || separator[0] == '\0') return 0;
    int32_t count = 0;
    // The separator is not empty here, so found + 1 reaches the terminator at most; "aa" in "aaa"
    // counts 2.
    for (const char* found = std::strstr(text, separator); found; found = std::strstr(found + 1, separator)) ++count;
    return count;
}

}  // namespace kst
