#include "FontSetUp.h"

#ifdef LIMARIS_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>

#include <thread>
#endif

namespace limaris::ui {

#ifdef LIMARIS_HAVE_FONTCONFIG

namespace {

struct SetUp {
    std::thread thread;
    ~SetUp() {
        if (thread.joinable()) thread.join();
    }
};

SetUp& Instance() {
    static SetUp setUp;
    return setUp;
}

}  // namespace

void StartFontSetUp() {
    SetUp& setUp = Instance();
    if (!setUp.thread.joinable()) setUp.thread = std::thread([] { FcInit(); });
}

void AwaitFontSetUp() {
    SetUp& setUp = Instance();
    if (setUp.thread.joinable()) setUp.thread.join();
}

#else

void StartFontSetUp() {}
void AwaitFontSetUp() {}

#endif

}  // namespace limaris::ui
