// Costs that live inside the process, next to the same costs for a bare QWidget with one QLabel.
//
//   window_bench [GOOGLE-BENCHMARK-FLAGS]
//       Google Benchmark on the offscreen platform, in a warm process: building the main window,
//       and building and showing it up to its first paint, each against a bare window; the window
//       icon from seven files by QIcon::addFile and from the five sizes a window manager draws (the program's way);
//       a 10 MiB paste into the scratchpad and the check of a 1 MiB answer.
//   window_bench --phases main|bare
//       One cold start on the current platform (the X server under the benchmark), timed by phase
//       up to the window's first paint; LAUNCH_T0_NS in the environment (CLOCK_MONOTONIC at the
//       spawn) adds the time the process took to reach main().
//   window_bench --check-start
//       Starts the main window as the program does and checks that neither the rules nor the
//       scratchpad window, nor any part of them, exists once the main window is up.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QStyleFactory>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>

#include "Application.h"
#include "FontSetUp.h"
#include "MainWindow.h"
#include "RulesWindow.h"
#include "ScratchpadWindow.h"

namespace {

// The bare window: same size, one label, one one-second timer.
class BareWindow : public QWidget {
public:
    BareWindow() {
        setFixedSize(498, 368);
        label_ = new QLabel(QStringLiteral("0"), this);
        label_->setGeometry(264, 72, 57, 25);
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(1000);
        QObject::connect(&timer_, &QTimer::timeout, label_,
                         [this] { label_->setText(QString::number(++seconds_)); });
        timer_.start();
    }

private:
    QLabel* label_;
    QTimer timer_;
    int seconds_ = 0;
};

// Notes the first paint of a widget.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* widget) { widget->installEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted = true;
        return false;
    }
};

// Shows the window and runs the event loop until it has painted itself once.
void ShowAndPaint(QWidget& window) {
    PaintWatch watch(&window);
    window.show();
    QElapsedTimer limit;
    limit.start();
    while (!watch.painted && limit.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The window icon built with QIcon::addFile at seven sizes, each PNG decoded at
// once; on X11 the window then carries every size in _NET_WM_ICON.
QIcon IconSevenSizesByFile() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/%1.png").arg(size), QSize(size, size));
    return icon;
}

// The sizes a window manager draws, read as PNG by name.
QIcon IconFiveSizes() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64}) {
        QImageReader reader(QStringLiteral(":/icons/%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}

// What the X11 platform does with the window icon when it creates the window: an image of every
// size the icon has, for _NET_WM_ICON.
void RenderEverySize(const QIcon& icon) {
    for (const QSize& size : icon.availableSizes())
        benchmark::DoNotOptimize(icon.pixmap(size).toImage().constBits());
}

// Working lines as a pupil writes them, up to the given number of characters.
QString WorkingLines(qsizetype characters) {
    QString text;
    text.reserve(characters + 80);
    for (int line = 1; text.size() < characters; ++line)
        text += QStringLiteral("%1) 153 восьмеричное = 1*64 + 5*8 + 3 = 107; 107 : 16 = 6 (11)\n")
                    .arg(line);
    return text;
}

// A paste of 10 MiB of lines into the scratchpad, shown.
void BM_Scratchpad_PasteTenMiB(benchmark::State& state) {
    const QString text = WorkingLines(10 * 1024 * 1024);
    limaris::ui::ScratchpadWindow pad;
    ShowAndPaint(pad);
    QPlainTextEdit* box = pad.textBox();
    for (auto _ : state) {
        state.PauseTiming();
        box->clear();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        box->insertPlainText(text);
        box->viewport()->repaint();
    }
}
BENCHMARK(BM_Scratchpad_PasteTenMiB)->Unit(benchmark::kMillisecond)->Iterations(3);

// The check of a 1 MiB answer, with the window repainted.
void BM_MainWindow_CheckOneMiBAnswer(benchmark::State& state) {
    const QString answer = QStringLiteral("1234567890ABCDEF").repeated(64 * 1024);
    for (auto _ : state) {
        state.PauseTiming();
        limaris::ui::MainWindow window;
        ShowAndPaint(window);
        window.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        window.findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(answer);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        window.findChild<QPushButton*>(QStringLiteral("Command2"))->click();
        window.repaint();
    }
}
BENCHMARK(BM_MainWindow_CheckOneMiBAnswer)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_MainWindow_Construct(benchmark::State& state) {
    for (auto _ : state) {
        limaris::ui::MainWindow form;
        benchmark::DoNotOptimize(&form);
    }
}
BENCHMARK(BM_MainWindow_Construct)->Unit(benchmark::kMicrosecond);

void BM_BareWindow_Construct(benchmark::State& state) {
    for (auto _ : state) {
        BareWindow bare;
        benchmark::DoNotOptimize(&bare);
    }
}
BENCHMARK(BM_BareWindow_Construct)->Unit(benchmark::kMicrosecond);

void BM_MainWindow_ShowFirstPaint(benchmark::State& state) {
    for (auto _ : state) {
        limaris::ui::MainWindow form;
        ShowAndPaint(form);
    }
}
BENCHMARK(BM_MainWindow_ShowFirstPaint)->Unit(benchmark::kMicrosecond);

void BM_BareWindow_ShowFirstPaint(benchmark::State& state) {
    for (auto _ : state) {
        BareWindow bare;
        ShowAndPaint(bare);
    }
}
BENCHMARK(BM_BareWindow_ShowFirstPaint)->Unit(benchmark::kMicrosecond);

void BM_WindowIcon_SevenSizesByFile(benchmark::State& state) {
    for (auto _ : state) RenderEverySize(IconSevenSizesByFile());
}
BENCHMARK(BM_WindowIcon_SevenSizesByFile)->Unit(benchmark::kMicrosecond);

void BM_WindowIcon_FiveSizes(benchmark::State& state) {
    for (auto _ : state) RenderEverySize(IconFiveSizes());
}
BENCHMARK(BM_WindowIcon_FiveSizes)->Unit(benchmark::kMicrosecond);

double NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

int Phases(int argc, char** argv, const char* which) {
    const double entered = NowMs();
    const char* t0 = std::getenv("LAUNCH_T0_NS");
    const double spawned = t0 != nullptr ? std::strtod(t0, nullptr) / 1e6 : entered;
    const bool main = std::strcmp(which, "main") == 0;

    // As the program starts: fontconfig on a second thread, the icon after the first frame.
    if (main) limaris::ui::StartFontSetUp();
    QApplication app(argc, argv);
    const double appReady = NowMs();
    if (main) limaris::ui::ContinueFontSetUp();
    if (main) limaris::ui::PrepareApplication(app);
    const double configured = NowMs();
    std::unique_ptr<QWidget> window;
    if (main)
        window = std::make_unique<limaris::ui::MainWindow>();
    else
        window = std::make_unique<BareWindow>();
    const double built = NowMs();
    window->winId();  // the native window
    const double native = NowMs();
    PaintWatch watch(window.get());
    // Polishes every control and asks the server to map the window; then, for the program, makes
    // the answer box, the first control to lay out text.
    window->show();
    const double shown = NowMs();
    if (main) limaris::ui::AfterFirstFrame(*window, [&app] { limaris::ui::SetWindowIcon(app); });
    while (!watch.painted) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double painted = NowMs();
    std::printf(
        "to_main_ms=%.3f qapplication_ms=%.3f configure_ms=%.3f construct_ms=%.3f "
        "native_window_ms=%.3f show_ms=%.3f to_first_paint_ms=%.3f total_ms=%.3f\n",
        entered - spawned, appReady - entered, configured - appReady, built - configured,
        native - built, shown - native, painted - shown, painted - spawned);
    std::fflush(stdout);
    return app.exec();  // stays up for the caller to measure and stop
}

int CheckStart(int argc, char** argv) {
    limaris::ui::StartFontSetUp();
    QApplication app(argc, argv);
    limaris::ui::ContinueFontSetUp();
    limaris::ui::PrepareApplication(app);
    limaris::ui::MainWindow form;
    ShowAndPaint(form);
    int failures = 0;
    const auto expect = [&failures](bool ok, const char* what) {
        std::printf("%s: %s\n", ok ? "ok" : "FAILED", what);
        failures += ok ? 0 : 1;
    };
    expect(form.rulesWindow() == nullptr && form.scratchpadWindow() == nullptr,
           "the main window holds no rules or scratchpad window");
    bool foreign = false;
    for (QWidget* w : QApplication::allWidgets()) {
        if (qobject_cast<limaris::ui::RulesWindow*>(w) != nullptr ||
            qobject_cast<limaris::ui::ScratchpadWindow*>(w) != nullptr ||
            qobject_cast<QPlainTextEdit*>(w) != nullptr)
            foreign = true;
    }
    expect(!foreign, "no widget of the rules or scratchpad window exists");
    expect(QApplication::topLevelWidgets().size() == 1, "the main window is the one window");
    // The 21 controls and the screen reader's status bar, which has no size.
    expect(form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size() == 22,
           "the main window has its 21 controls and a status bar for screen readers");
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--phases") == 0) return Phases(argc, argv, argv[2]);
    if (argc >= 2 && std::strcmp(argv[1], "--check-start") == 0) return CheckStart(argc, argv);

    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    limaris::ui::ConfigureApplication(app);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
