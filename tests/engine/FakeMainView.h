#pragma once

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Expected.h"
#include "MainView.h"
#include "QuestionBank.h"
#include "RandomSource.h"
#include "TestEngine.h"
#include "TestState.h"

namespace limaris::testing {

// How the fake records a message box with the text.
inline std::string ShowInfoCall(std::string_view text) {
    return "ShowInfo(\"" + std::string(text) + "\")";
}

// Records every call in order and keeps a model of what the window shows.
// The answer box holds `text1`; tests type into it directly.
class FakeMainView final : public MainView {
public:
    FakeMainView() {
        for (auto c :
             {ControlId::Command1, ControlId::Command2, ControlId::Command4, ControlId::Text1,
              ControlId::Label1, ControlId::Label2, ControlId::Label4, ControlId::Label6,
              ControlId::Label7, ControlId::Label11, ControlId::Label13})
            visible[c] = true;
        visible[ControlId::Label8] = false;
        captions[ControlId::Label7] =
            "Исправления принимаются только до нажатия на кнопку ПРОВЕРИТЬ";
    }

    void SetCaption(ControlId c, std::string_view text) override {
        Log("SetCaption", c, "\"" + std::string(text) + "\"");
        captions[c] = std::string(text);
    }
    void SetText(ControlId c, std::string_view text) override {
        Log("SetText", c, "\"" + std::string(text) + "\"");
        text1 = std::string(text);
    }
    std::string GetText(ControlId c) override {
        Log("GetText", c, "");
        return text1;
    }
    void SetVisible(ControlId c, bool flag) override {
        Log("SetVisible", c, flag ? "true" : "false");
        visible[c] = flag;
    }
    void MoveTo(ControlId c, int left, int top) override {
        Log("MoveTo", c, std::to_string(left) + ", " + std::to_string(top));
        positions[c] = {left, top};
    }
    void SetEnabled(ControlId c, bool flag) override {
        Log("SetEnabled", c, flag ? "true" : "false");
        timerEnabled = flag;
    }
    void ShowInfo(std::string_view text) override {
        calls.push_back("ShowInfo(\"" + std::string(text) + "\")");
        infos.emplace_back(text);
    }
    void EndProgram() override {
        calls.emplace_back("EndProgram()");
        ended = true;
    }

    std::vector<std::string> TakeCalls() { return std::exchange(calls, {}); }
    std::string Caption(ControlId c) const {
        auto it = captions.find(c);
        return it == captions.end() ? std::string() : it->second;
    }

    std::vector<std::string> calls;
    std::vector<std::string> infos;
    std::map<ControlId, std::string> captions;
    std::map<ControlId, bool> visible;
    std::map<ControlId, std::pair<int, int>> positions;
    std::string text1;
    bool timerEnabled = true;
    bool ended = false;

private:
    void Log(const char* op, ControlId c, const std::string& args) {
        calls.push_back(std::string(op) + "(" + ControlName(c) + (args.empty() ? "" : ", " + args) +
                        ")");
    }
};

inline float DrawFor(int id);

// Plays back a fixed list of values, then cycles through the draws for ids 1-60; counts reseeds.
class ScriptedRandom final : public RandomSource {
public:
    explicit ScriptedRandom(std::deque<float> values = {}) : values_(std::move(values)) {}
    void SeedFromClock() override { ++seeds; }
    float NextUniform() override {
        ++draws;
        if (values_.empty()) return DrawFor(cycle_++ % 60 + 1);
        float r = values_.front();
        values_.pop_front();
        return r;
    }
    void Push(float r) { values_.push_back(r); }

    int seeds = 0;
    int draws = 0;

private:
    std::deque<float> values_;
    int cycle_ = 0;
};

// The draw that yields this id.
inline float DrawFor(int id) {
    return (static_cast<float>(id) - 0.5f) / 60.0f;
}

// Draws that build the order: `first` at positions 1.., then the remaining ids ascending.
inline std::deque<float> DrawsForOrder(const std::vector<int>& first) {
    std::deque<float> draws;
    std::vector<bool> used(61, false);
    for (int id : first) {
        draws.push_back(DrawFor(id));
        used[static_cast<std::size_t>(id)] = true;
    }
    for (int id = 1; id <= 60; ++id)
        if (!used[static_cast<std::size_t>(id)]) draws.push_back(DrawFor(id));
    return draws;
}

// A window, its state and the engine, wired together.
struct Rig {
    explicit Rig(const std::vector<int>& firstIds = {}) : random(DrawsForOrder(firstIds)) {}

    void StartTest() {
        engine.Start();
        view.TakeCalls();
    }
    // Types an answer and checks it.
    void Answer(const std::string& text) {
        view.text1 = text;
        engine.Check();
    }
    void AnswerRight() {
        Answer(
            std::string(FindQuestion(state.QuestionOrder.IdAt(state.QuestionNo))->ExpectedAnswer));
    }
    // Starts and answers questions up to `questionNo`, `errors` of them wrongly (the first ones).
    void PlayTo(int questionNo, int errors) {
        StartTest();
        for (int n = 1; n <= questionNo; ++n) {
            if (n > 1) engine.Next();
            if (n <= errors)
                Answer("wrong");
            else
                AnswerRight();
        }
        view.TakeCalls();
    }

    TestState state;
    FakeMainView view;
    ScriptedRandom random;
    TestEngine engine{state, view, random};
};

}  // namespace limaris::testing
