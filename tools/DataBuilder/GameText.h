// The double-byte code page of game text, GB2312 in its EUC-CN form: a
// character is two bytes 0xA1..0xFE (the first byte's top bit marks it);
// bytes below 0x80 are single-byte characters. The builder's own sources
// write game texts as UTF-8 and turn them into game bytes here; the system's
// iconv does the conversion.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace DataBuilder {

constexpr uint8_t kDbcsFirstByte = 0xA1;
constexpr uint8_t kDbcsLastByte = 0xFE;

struct DbcsChar {
    uint8_t first = 0;
    uint8_t second = 0;
    char32_t codePoint = 0;
};

struct DbcsCodePage {
    // Every character of the code page, in code order.
    std::vector<DbcsChar> chars;
    // Code point -> first * 256 + second.
    std::unordered_map<char32_t, uint16_t> codes;
    // Why chars is empty: the system cannot convert the code page.
    std::string error;
};

// The code page, made once per process.
const DbcsCodePage& GameCodePage();

// UTF-8 text as game bytes: ASCII as it is, every other character as its
// double-byte code. False with a reason (the character and its byte
// position) for bytes that are not UTF-8 or a character the code page lacks.
bool Utf8ToGameText(std::string_view utf8, std::string& out, std::string& error);

} // namespace DataBuilder
