#include <gtest/gtest.h>

#include <string>

#include "QuestionBank.h"

namespace limaris {
namespace {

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
    if (text.empty() || (text.size() > 1 && text[0] == '0')) return -1;
    long value = 0;
    for (char c : text) {
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0 || digit >= base) return -1;
        value = value * base + digit;
    }
    return value;
}

std::string WriteNumeral(long value, int base) {
    std::string digits;
    do {
        digits.insert(digits.begin(), "0123456789ABCDEF"[value % base]);
        value /= base;
    } while (value > 0);
    return digits;
}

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

QuestionKind KindOfId(int id) {
    if (id <= 16) return QuestionKind::DecToOct;
    if (id <= 30) return QuestionKind::DecToHex;
    if (id <= 46) return QuestionKind::OctToDec;
    return QuestionKind::HexToDec;
}

// Characters, not bytes: the prompts are Cyrillic UTF-8.
std::size_t CharacterCount(std::string_view utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
    return n;
}

class BankRow : public ::testing::TestWithParam<int> {};

TEST_P(BankRow, IsFoundByIdAndConvertsCorrectly) {
    const int id = GetParam();
    const Question* q = FindQuestion(id);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->Id, id);
    EXPECT_EQ(q->Kind, KindOfId(id));
    EXPECT_EQ(q->ShowsHint, q->Kind == QuestionKind::DecToHex);

    const long value = ReadNumeral(q->Number, SourceBase(q->Kind));
    ASSERT_GE(value, 0) << "not a numeral in its base: " << q->Number;
    EXPECT_EQ(q->ExpectedAnswer, WriteNumeral(value, TargetBase(q->Kind)));

    EXPECT_EQ(q->Prompt, ExpectedPrompt(q->Kind, q->Number));
    EXPECT_GE(CharacterCount(q->Prompt), 63u);
    EXPECT_LE(CharacterCount(q->Prompt), 72u);
}

INSTANTIATE_TEST_SUITE_P(AllIds, BankRow, ::testing::Range(1, 61),
                         [](const auto& info) { return "Id" + std::to_string(info.param); });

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
    int hints = 0;
    for (const auto& q : QuestionBank) hints += q.ShowsHint;
    EXPECT_EQ(hints, 14);
}

TEST(QuestionBank, NothingOutsideOneToSixty) {
    for (int id : {-1, 0, 61, 255, 256}) EXPECT_EQ(FindQuestion(id), nullptr) << id;
}

TEST(QuestionBank, AnswersArePlainAscii) {
    for (const auto& q : QuestionBank)
        for (char c : q.ExpectedAnswer)
            EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) << int(q.Id);
}

}  // namespace
}  // namespace limaris
