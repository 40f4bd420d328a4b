// Reading block parameters back out of the texts a template produced: the reverse of
// FormatTemplate for the conversions the templates use.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessera {

// The character that separates values in a parsed value list.
constexpr char ValueSeparator = '\x01';

// True only when every token of the template was matched. Values taken before a failure are
// still delivered, separated by ValueSeparator, in template order; %x values in upper case.
bool ParseByFormat(std::string_view format, std::string_view text, std::string& values);
// The pause of a record field ("1000" or "1000 ms"); -1 when none.
int ParsePause(const std::string& text);

// Value n (1-based) of a value list, and as a number (def when absent or not a number).
std::string_view ValueView(std::string_view values, int n);
std::string ValueAt(const std::string& values, int n);
int ValueNumber(const std::string& values, int n, int def);

} // namespace tessera
