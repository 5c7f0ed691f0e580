// The version resource of the built program, read through version.dll as
// Explorer's file properties read it. The texts come back in the ANSI code
// page: Shift-JIS under the Japanese locale the tests run in, the same code
// page these literals are compiled to.
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <windows.h>

#include "resources/version.h"
#include "text/sjis.h"

namespace {

// The program's whole version resource, empty when it has none.
std::vector<char> ReadVersionInfo(const char* program)
{
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeA(program, &ignored);
    std::vector<char> data(size);
    if (size == 0 || !GetFileVersionInfoA(program, 0, size, data.data())) {
        data.clear();
    }
    return data;
}

struct VersionText {
    const char* program;
    const char* name;
    const char* expected;
};

void PrintTo(const VersionText& row, std::ostream* os)
{
    *os << row.program << " " << row.name;
}

class VersionTextTest : public testing::TestWithParam<VersionText> {};

TEST_P(VersionTextTest, IsTheJapaneseStringOfTheProgram)
{
    ASSERT_EQ(GetACP(), 932u) << "the expected texts are Shift-JIS";
    std::vector<char> info = ReadVersionInfo(GetParam().program);
    ASSERT_FALSE(info.empty()) << "no version resource";
    std::string query = std::string("\\StringFileInfo\\041103A4\\") + GetParam().name;
    char* text = nullptr;
    UINT length = 0;
    ASSERT_TRUE(
        VerQueryValueA(info.data(), query.c_str(), reinterpret_cast<void**>(&text), &length));
    EXPECT_STREQ(text, GetParam().expected);
}

const VersionText VersionTexts[] = {
    {KESTROVA_EXE, "FileDescription",
     "Kestrova 呼量計算ツール（アーランB・拡張アーランB・アーランC・アーランA）"_sjis},
    {KESTROVA_EXE, "FileVersion", KESTROVA_VERSION_TEXT},
    {KESTROVA_EXE, "ProductName", "Kestrova"},
    {KESTROVA_EXE, "ProductVersion", KESTROVA_PRODUCT_VERSION},
    {KESTROVA_EXE, "OriginalFilename", "kestrova.exe"},
    {KESTROVA_EXE, "InternalName", "kestrova"},
    {KESTROVA_EXE, "CompanyName", "Kestrova"},
    {KESTROVA_CALC_EXE, "FileDescription", "Kestrova 一括計算ツール（コマンドライン）"_sjis},
    {KESTROVA_CALC_EXE, "FileVersion", KESTROVA_VERSION_TEXT},
    {KESTROVA_CALC_EXE, "ProductName", "Kestrova"},
    {KESTROVA_CALC_EXE, "ProductVersion", KESTROVA_PRODUCT_VERSION},
    {KESTROVA_CALC_EXE, "OriginalFilename", "kestrova-calc.exe"},
    {KESTROVA_CALC_EXE, "InternalName", "kestrova-calc"},
};

INSTANTIATE_TEST_SUITE_P(Programs, VersionTextTest, testing::ValuesIn(VersionTexts));

struct Program {
    const char* path;
};

void PrintTo(const Program& row, std::ostream* os)
{
    *os << row.path;
}

class VersionNumbersTest : public testing::TestWithParam<Program> {};

TEST_P(VersionNumbersTest, TranslationIsJapaneseInShiftJis)
{
    std::vector<char> info = ReadVersionInfo(GetParam().path);
    ASSERT_FALSE(info.empty()) << "no version resource";
    WORD* translation = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(info.data(), "\\VarFileInfo\\Translation",
                               reinterpret_cast<void**>(&translation), &length));
    ASSERT_EQ(length, 2 * sizeof(WORD));
    EXPECT_EQ(translation[0], 0x0411);
    EXPECT_EQ(translation[1], 932);
}

TEST_P(VersionNumbersTest, FileAndProductVersionAreTheRelease)
{
    std::vector<char> info = ReadVersionInfo(GetParam().path);
    ASSERT_FALSE(info.empty()) << "no version resource";
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    const WORD parts[] = {KESTROVA_VERSION};
    const DWORD high = MAKELONG(parts[1], parts[0]);
    const DWORD low = MAKELONG(parts[3], parts[2]);
    EXPECT_EQ(fixed->dwFileVersionMS, high);
    EXPECT_EQ(fixed->dwFileVersionLS, low);
    EXPECT_EQ(fixed->dwProductVersionMS, high);
    EXPECT_EQ(fixed->dwProductVersionLS, low);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
}

const Program Programs[] = {{KESTROVA_EXE}, {KESTROVA_CALC_EXE}};

INSTANTIATE_TEST_SUITE_P(Programs, VersionNumbersTest, testing::ValuesIn(Programs));

} // namespace
