/*
 * Runs fontconfig's start-up, and optionally Qt's font list, on a background thread owned by a
 * single function-local SetUp. Start launches the thread, which calls FcInit and then waits for
 * Decide to say whether Qt's part follows. Await decides against it if nothing was decided yet,
 * then joins. Without fontconfig the three calls do nothing.
 */
#include "FontSetUp.h"

#ifdef LIMARIS_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>

#include <QFontDatabase>
#include <QStringList>
#include <condition_variable>
#include <mutex>
#include <thread>
#endif

namespace limaris::ui {

#ifdef LIMARIS_HAVE_FONTCONFIG

namespace {

class SetUp {
public:
    ~SetUp() { Await(); }

    void Start() {
        if (thread_.joinable()) return;
        next_ = Next::Undecided;
        thread_ = std::thread([this] { Run(); });
    }

    void Decide(bool withQt) {
        {
            const std::lock_guard lock(mutex_);
            // Only the first decision counts, so the refusal that Await sends cannot undo an
            // earlier request for Qt's part.
            if (next_ == Next::Undecided) next_ = withQt ? Next::Qt : Next::Stop;
        }
        decided_.notify_one();
    }

    void Await() {
        if (!thread_.joinable()) return;
        Decide(false);
        thread_.join();
    }

private:
    enum class Next { Undecided, Qt, Stop };

    void Run() {
        FcInit();
        std::unique_lock lock(mutex_);
        decided_.wait(lock, [this] { return next_ != Next::Undecided; });
        const bool withQt = next_ == Next::Qt;
        lock.unlock();
        // Qt's font database may be filled from any thread.
        if (withQt) QFontDatabase::families();
    }

    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable decided_;
    Next next_ = Next::Undecided;
};

SetUp& Instance() {
    static SetUp setUp;
    return setUp;
}

}  // namespace

void StartFontSetUp() {
    Instance().Start();
}

void ContinueFontSetUp() {
    Instance().Decide(true);
}

void AwaitFontSetUp() {
    Instance().Await();
}

#else

void StartFontSetUp() {}
void ContinueFontSetUp() {}
void AwaitFontSetUp() {}

#endif

}  // namespace limaris::ui
