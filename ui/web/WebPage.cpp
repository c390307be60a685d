// The engine in the page: the main window's operations go to the page's script (`Limaris`, in
// page.js), and the page calls the actions and reads what they changed through the functions
// below.
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <string>
#include <string_view>

#include "MainView.h"
#include "NarratedView.h"
#include "RandomSource.h"
#include "TestEngine.h"
#include "TestState.h"
#include "Units.h"

namespace {

// Texts cross as UTF-8 with their length, so that nothing is cut at a zero byte.
EM_JS(void, PageSetCaption, (const char* name, const char* text, int length), {
    Limaris.setCaption(UTF8ToString(name), UTF8ToString(text, length));
});
EM_JS(void, PageSetText, (const char* name, const char* text, int length), {
    Limaris.setText(UTF8ToString(name), UTF8ToString(text, length));
});
EM_JS(int, PageTextLength, (const char* name), {
    return lengthBytesUTF8(Limaris.getText(UTF8ToString(name)));
});
EM_JS(void, PageCopyText, (const char* name, char* buffer, int size), {
    stringToUTF8(Limaris.getText(UTF8ToString(name)), buffer, size);
});
EM_JS(void, PageSetVisible, (const char* name, bool visible), {
    Limaris.setVisible(UTF8ToString(name), visible);
});
EM_JS(void, PageMoveTo, (const char* name, int left, int top), {
    Limaris.moveTo(UTF8ToString(name), left, top);
});
EM_JS(void, PageStopClock, (), { Limaris.stopClock(); });
EM_JS(void, PageShowInfo, (const char* text, int length), {
    Limaris.showInfo(UTF8ToString(text, length));
});
EM_JS(void, PageEndProgram, (), { Limaris.endProgram(); });

class PageView final : public limaris::MainView {
public:
    void SetCaption(limaris::ControlId control, std::string_view text) override {
        PageSetCaption(limaris::ControlName(control), text.data(), static_cast<int>(text.size()));
    }
    void SetText(limaris::ControlId control, std::string_view text) override {
        PageSetText(limaris::ControlName(control), text.data(), static_cast<int>(text.size()));
    }
    std::string GetText(limaris::ControlId control) override {
        const char* name = limaris::ControlName(control);
        std::string text(static_cast<std::size_t>(PageTextLength(name)), '\0');
        PageCopyText(name, text.data(), static_cast<int>(text.size()) + 1);
        return text;
    }
    void SetVisible(limaris::ControlId control, bool visible) override {
        PageSetVisible(limaris::ControlName(control), visible);
    }
    void MoveTo(limaris::ControlId control, int left, int top) override {
        PageMoveTo(limaris::ControlName(control), limaris::forms::TwipsToPixels(left),
                   limaris::forms::TwipsToPixels(top));
    }
    void SetEnabled(limaris::ControlId control, bool enabled) override {
        if (control == limaris::ControlId::Timer1 && !enabled) PageStopClock();
    }
    // Every refusal is the last step of its action, so the action need not wait for the box.
    void ShowInfo(std::string_view text) override {
        PageShowInfo(text.data(), static_cast<int>(text.size()));
    }
    void EndProgram() override { PageEndProgram(); }
};

limaris::TestState state;
limaris::ClockRandomSource randomSource;
PageView page;
// The engine acts on the page through the narrator, which puts each action in words.
limaris::NarratedView narrated(page);
limaris::TestEngine engine(state, narrated, randomSource);
std::string said;

template <typename Action>
void Run(Action action) {
    narrated.BeginAction();
    action();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void limaris_start() {
    Run([] { engine.Start(); });
}
EMSCRIPTEN_KEEPALIVE void limaris_next() {
    Run([] { engine.Next(); });
}
EMSCRIPTEN_KEEPALIVE void limaris_check() {
    Run([] { engine.Check(); });
}
EMSCRIPTEN_KEEPALIVE void limaris_exit() {
    Run([] { engine.Exit(); });
}
EMSCRIPTEN_KEEPALIVE void limaris_tick() {
    engine.Tick();
}
// The question on screen in words; empty before the start and on the result screen.
EMSCRIPTEN_KEEPALIVE const char* limaris_question() {
    said = narrated.Question();
    return said.c_str();
}
// What the last action changed, as one sentence for a screen reader; empty when there is
// nothing to say.
EMSCRIPTEN_KEEPALIVE const char* limaris_summary() {
    said = narrated.Summary();
    return said.c_str();
}

}  // extern "C"
