// cp932_literals SOURCE OUTPUT: copies a UTF-8 source file for clang, which
// knows no execution character set but UTF-8. Inside string and character
// literals every run of non-ASCII characters becomes its Shift-JIS bytes
// (code page 932, through the same iconv table that gcc's
// -fexec-charset=CP932 uses), written as three-digit octal escapes: exactly
// the bytes that the product's compilers put there, and a digit after them
// cannot join the escape. Comments and code stay as they are. A "#line 1" in
// front keeps the diagnostics and stack traces pointing at the original file.
// Raw string literals, which cannot hold escapes, must be ASCII.
#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace {

bool ToCodePage932(iconv_t converter, std::string utf8, std::string& out)
{
    std::string bytes(utf8.size() * 2, '\0');
    char* in = utf8.data();
    size_t inLeft = utf8.size();
    char* outPtr = bytes.data();
    size_t outLeft = bytes.size();
    if (iconv(converter, &in, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1))
        return false;
    bytes.resize(bytes.size() - outLeft);
    for (unsigned char byte : bytes) {
        char escape[5];
        std::snprintf(escape, sizeof escape, "\\%03o", byte);
        out += escape;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: cp932_literals SOURCE OUTPUT\n";
        return 2;
    }
    std::ifstream source(argv[1], std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());
    if (!source) {
        std::cerr << argv[1] << ": cannot read\n";
        return 1;
    }
    iconv_t converter = iconv_open("CP932", "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        std::cerr << "no CP932 conversion in this C library\n";
        return 1;
    }

    std::string out = "#line 1 \"" + std::string(argv[1]) + "\"\n";
    enum { Code, LineComment, BlockComment, Literal } state = Code;
    char quote = 0;
    for (size_t i = 0; i < text.size();) {
        char c = text[i];
        auto next = [&] { return i + 1 < text.size() ? text[i + 1] : '\0'; };
        if (state == Literal && static_cast<unsigned char>(c) >= 0x80) {
            size_t end = i;
            while (end < text.size() && static_cast<unsigned char>(text[end]) >= 0x80)
                ++end;
            if (!ToCodePage932(converter, text.substr(i, end - i), out)) {
                std::cerr << argv[1] << ": byte " << i << ": no Shift-JIS form\n";
                return 1;
            }
            i = end;
            continue;
        }
        size_t length = 1;
        if (state == Code) {
            if (c == '/' && next() == '/')
                state = LineComment;
            else if (c == '/' && next() == '*')
                state = BlockComment, length = 2;
            else if (c == 'R' && next() == '"') {
                // A raw string has no escapes: it is copied as it is, and
                // only if it is all ASCII.
                size_t open = text.find('(', i);
                std::string close = ")" + text.substr(i + 2, open - i - 2) + "\"";
                size_t end = open == std::string::npos ? open : text.find(close, open);
                if (end == std::string::npos ||
                    std::any_of(text.begin() + i, text.begin() + end,
                                [](unsigned char b) { return b >= 0x80; })) {
                    std::cerr << argv[1] << ": byte " << i
                              << ": raw string literal with non-ASCII text\n";
                    return 1;
                }
                length = end + close.size() - i;
            } else if (c == '"' || (c == '\'' && !(i > 0 && std::isdigit(text[i - 1])))) {
                // (a quote after a digit separates digits: 1'000)
                state = Literal;
                quote = c;
            }
        } else if (state == LineComment) {
            if (c == '\n')
                state = Code;
        } else if (state == BlockComment) {
            if (c == '*' && next() == '/')
                state = Code, length = 2;
        } else if (c == '\\') {
            length = 2; // an escape: the next byte cannot end the literal
        } else if (c == quote) {
            state = Code;
        }
        out.append(text, i, length);
        i += length;
    }
    iconv_close(converter);

    std::ofstream output(argv[2], std::ios::binary);
    output << out;
    return output ? 0 : 1;
}
