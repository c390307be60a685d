#pragma once

// Values the tests expect, typed once for all of them; never read from the program's own tables.

#include <string_view>

namespace limaris::expected {

// A window's place on the screen in pixels at 96 dots per inch.
struct Place {
    int left, top, width, height;
};

inline constexpr Place MainWindowPlace{266, 81, 498, 368};
inline constexpr Place RulesWindowPlace{16, 524, 846, 208};
inline constexpr Place ScratchpadPlace{634, 394, 369, 117};

inline constexpr std::string_view NoticeTitle = "Внимание!";
inline constexpr std::string_view PressStart = "Нажмите кнопку НАЧАТЬ ТЕСТ    ";
inline constexpr std::string_view PressCheck = "Нажмите кнопку ПРОВЕРИТЬ    ";
inline constexpr std::string_view EnterAnswer = "Введите ответ    ";
inline constexpr std::string_view Right = "Правильно";
inline constexpr std::string_view Wrong = "Ошибка";

// Twips as pixels at 96 dots per inch, to the nearest pixel (non-negative twips).
constexpr int Px(int twips) {
    return (twips + 7) / 15;
}

// The grade of the exact fraction right/total, worked out in whole numbers.
constexpr std::string_view Grade(int total, int errors) {
    const int right = total - errors;
    if (right * 10 >= total * 9) return "Ваша оценка: 5";
    if (right * 4 >= total * 3) return "Ваша оценка: 4";
    if (right * 20 >= total * 11) return "Ваша оценка: 3";
    return "Ваша оценка: 2";
}

}  // namespace limaris::expected
