/*
 * Checks the 60-question bank against a table typed out separately. Each expected answer is also
 * recomputed by reading the number in its source base and writing it in its target base, so an
 * answer that is not the true conversion fails even if it matches the table. Prompts are rebuilt
 * from kind and number, held to a character-length range, and the hint flag is tied to the kind.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "QuestionBank.h"

namespace limaris {
namespace {

// Gives the base the question's number is written in. The final return is reached only with a
// value outside the four kinds.
int SourceBase(QuestionKind kind) {
    switch (kind) {
        case QuestionKind::DecToOct:
        case QuestionKind::DecToHex:
            return 10;
        case QuestionKind::OctToDec:
            return 8;
        case QuestionKind::HexToDec:
            return 16;
    }
    return 0;
}

// Gives the base the answer must be written in.
int TargetBase(QuestionKind kind) {
    switch (kind) {
        case QuestionKind::DecToOct:
            return 8;
        case QuestionKind::DecToHex:
            return 16;
        case QuestionKind::OctToDec:
        case QuestionKind::HexToDec:
            return 10;
    }
    return 0;
}

// -1 where the text is not a numeral in that base (capital hex letters only).
long ReadNumeral(std::string_view text, int base) {
    // A multi-digit numeral with a leading zero is rejected, so a padded numeral never passes as
    // its value.
    if (text.empty() || (text.size() > 1 && text[0] == '0')) return -1;
    long value = 0;
    for (char c : text) {
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        // Lowercase letters match neither range, which leaves digit at -1.
        if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0 || digit >= base) return -1;
        // Horner step, for example "2B" in base 16: first 2, then 2 × 16 + 11 = 43.
        value = value * base + digit;
    }
    return value;
}

std::string WriteNumeral(long value, int base) {
    std::string digits;
    // The do-while makes zero still yield "0". Digits are prepended, for example 110 in base 16:
    // 110 % 16 = 14 gives E, then 6 gives 6, so the result is "6E".
    do {
        digits.insert(digits.begin(), "0123456789ABCDEF"[value % base]);
        value /= base;
    } while (value > 0);
    return digits;
}

// Rebuilds the prompt wording from kind and number alone, so each bank prompt must follow one
// template per kind.
std::string ExpectedPrompt(QuestionKind kind, std::string_view number) {
    const std::string n(number);
    switch (kind) {
        case QuestionKind::DecToOct:
            return "Переведите число " + n + " из десятичной системы счисления в восьмеричную";
        case QuestionKind::DecToHex:
            return "Переведите число " + n + " из десятичной системы счисления в шестнадцатеричную";
        case QuestionKind::OctToDec:
            return "Переведите восьмеричное число " + n + " в десятичную систему счисления";
        case QuestionKind::HexToDec:
            return "Переведите шестнадцатеричное число " + n + " в десятичную систему счисления";
    }
    return {};
}

// Ids come in blocks: 1–16, 17–30, 31–46 and 47–60. The 14 ids of the second block account for the
// 14 hints counted below.
QuestionKind KindOfId(int id) {
    if (id <= 16) return QuestionKind::DecToOct;
    if (id <= 30) return QuestionKind::DecToHex;
    if (id <= 46) return QuestionKind::OctToDec;
    return QuestionKind::HexToDec;
}

// Characters, not bytes: the prompts are Cyrillic UTF-8.
std::size_t CharacterCount(std::string_view utf8) {
    std::size_t n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx, so counting all other bytes counts code
    // points.
    for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
    return n;
}

// The question table, typed here once: id, number, expected answer.
struct TableRow {
    int id;
    std::string_view number;
    std::string_view answer;
};

void PrintTo(const TableRow& row, std::ostream* out) {
    *out << row.id << " " << row.number << " -> " << row.answer;
}

// Number and answer are written in the bases of the id's kind, for example id 13: 90 = 1×64 + 3×8
// + 2, which is octal 132.
constexpr TableRow QuestionTable[] = {
    {1, "9", "11"},
    {2, "10", "12"},
    {3, "13", "15"},
    {4, "17", "21"},
    {5, "19", "23"},
    {6, "24", "30"},
    {7, "27", "33"},
    {8, "66", "102"},
    {9, "71", "107"},
    {10, "80", "120"},
    {11, "85", "125"},
    {12, "49", "61"},
    {13, "90", "132"},
    {14, "96", "140"},
    {15, "35", "43"},
    {16, "52", "64"},
    {17, "20", "14"},
    {18, "42", "2A"},
    {19, "49", "31"},
    {20, "60", "3C"},
    {21, "69", "45"},
    {22, "77", "4D"},
    {23, "88", "58"},
    {24, "110", "6E"},
    {25, "31", "1F"},
    {26, "53", "35"},
    {27, "75", "4B"},
    {28, "80", "50"},
    {29, "26", "1A"},
    {30, "38", "26"},
    {31, "13", "11"},
    {32, "16", "14"},
    {33, "20", "16"},
    {34, "22", "18"},
    {35, "17", "15"},
    {36, "31", "25"},
    {37, "34", "28"},
    {38, "101", "65"},
    {39, "107", "71"},
    {40, "121", "81"},
    {41, "126", "86"},
    {42, "62", "50"},
    {43, "131", "89"},
    {44, "141", "97"},
    {45, "42", "34"},
    {46, "63", "51"},
    {47, "15", "21"},
    {48, "2B", "43"},
    {49, "32", "50"},
    {50, "3D", "61"},
    {51, "46", "70"},
    {52, "4E", "78"},
    {53, "59", "89"},
    {54, "6F", "111"},
    {55, "1B", "27"},
    {56, "36", "54"},
    {57, "4C", "76"},
    {58, "51", "81"},
    {59, "1C", "28"},
    {60, "27", "39"},
};

class BankRow : public ::testing::TestWithParam<TableRow> {};

TEST_P(BankRow, MatchesTheTableAndConvertsCorrectly) {
    const TableRow& row = GetParam();
    const Question* q = FindQuestion(row.id);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->Id, row.id);
    EXPECT_EQ(q->Number, row.number);
    EXPECT_EQ(q->ExpectedAnswer, row.answer);
    EXPECT_EQ(q->Kind, KindOfId(row.id));
    EXPECT_EQ(q->ShowsHint, q->Kind == QuestionKind::DecToHex);

    // Independently of the table, the number must parse in its source base and convert to exactly
    // the expected answer.
    const long value = ReadNumeral(q->Number, SourceBase(q->Kind));
    ASSERT_GE(value, 0) << "not a numeral in its base: " << q->Number;
    EXPECT_EQ(q->ExpectedAnswer, WriteNumeral(value, TargetBase(q->Kind)));

    EXPECT_EQ(q->Prompt, ExpectedPrompt(q->Kind, q->Number));
    // Prompts must be 63 to 72 characters long, and id 24 reaches the top, as the test below pins.
    EXPECT_GE(CharacterCount(q->Prompt), 63u);
    EXPECT_LE(CharacterCount(q->Prompt), 72u);
}

INSTANTIATE_TEST_SUITE_P(AllIds, BankRow, ::testing::ValuesIn(QuestionTable),
                         [](const auto& info) { return "Id" + std::to_string(info.param.id); });

TEST(QuestionBank, FirstQuestion) {
    const Question* q = FindQuestion(1);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->Kind, QuestionKind::DecToOct);
    EXPECT_EQ(q->Number, "9");
    EXPECT_EQ(q->Prompt, "Переведите число 9 из десятичной системы счисления в восьмеричную");
    EXPECT_EQ(q->ExpectedAnswer, "11");
    EXPECT_FALSE(q->ShowsHint);
}

TEST(QuestionBank, LongestPromptIsId24) {
    const Question* q = FindQuestion(24);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->Prompt,
              "Переведите число 110 из десятичной системы счисления в шестнадцатеричную");
    EXPECT_EQ(CharacterCount(q->Prompt), 72u);
    EXPECT_EQ(q->ExpectedAnswer, "6E");
    EXPECT_TRUE(q->ShowsHint);
}

TEST(QuestionBank, HintFollowsKindNotAnswer) {
    EXPECT_TRUE(FindQuestion(17)->ShowsHint);  // answer "14" has no letter
    EXPECT_EQ(FindQuestion(17)->ExpectedAnswer, "14");
    EXPECT_FALSE(FindQuestion(48)->ShowsHint);  // prompt shows "2B"
    EXPECT_EQ(FindQuestion(48)->Prompt,
              "Переведите шестнадцатеричное число 2B в десятичную систему счисления");
    // Only ids 17–30 are DecToHex, hence the count of 14.
    int hints = 0;
    for (const auto& q : QuestionBank) hints += q.ShowsHint;
    EXPECT_EQ(hints, 14);
}

TEST(QuestionBank, NothingOutsideOneToSixty) {
    // IdAt returns 0 for a position outside the order, so FindQuestion(0) must be null as well.
    for (int id : {-1, 0, 61, 255, 256}) EXPECT_EQ(FindQuestion(id), nullptr) << id;
}

TEST(QuestionBank, AnswersArePlainAscii) {
    // Only digits and capital A–F may appear, which is exactly what ReadNumeral accepts.
    for (const auto& q : QuestionBank)
        for (char c : q.ExpectedAnswer)
            EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) << int(q.Id);
}

}  // namespace
}  // namespace limaris
