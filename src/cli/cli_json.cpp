/*
 * Wraps a byte string in quotes as a JSON string literal, escaping quotes, backslashes and control
 * characters, and treating each byte above 0x7F as a Latin-1 code point.
 */
#include "cli/cli_json.h"

#include <cstdio>

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            // For example, byte 0xE9 yields 0xC3 then 0xA9.
            out += static_cast<char>(0xC0 | (c >> 6)); // two-byte UTF-8 of U+0080..U+00FF
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out + "\"";
}
