#include "Application.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QLibraryInfo>
#include <QPixmap>
#include <QStyleFactory>
#include <QTranslator>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "Announcer.h"
#include "AnswerBoxAccessible.h"

namespace limaris::ui {

namespace {

// Qt tells a screen reader that a window made straight from QWidget is a filler; it is a frame.
QAccessibleInterface* WindowAsFrame(const QString& key, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr || !widget->isWindow()) return nullptr;
    const QMetaObject* meta = widget->metaObject();
    if (key != QLatin1String(meta->className()) || meta->superClass() != &QWidget::staticMetaObject)
        return nullptr;
    return new QAccessibleWidget(widget, QAccessible::Window);
}

// A label of the program's windows as a screen reader gets it: its caption alone (Qt would name
// an empty label after the label that names it), and the control it names.
class LabelAccessible final : public QAccessibleWidget {
public:
    explicit LabelAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override {
        if (kind != QAccessible::Name) return QAccessibleWidget::text(kind);
        const auto* label = static_cast<const QLabel*>(widget());
        return label->accessibleName().isEmpty() ? label->text() : label->accessibleName();
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override {
        auto found = QAccessibleWidget::relations(match);
        QWidget* named = static_cast<const QLabel*>(widget())->buddy();
        if ((match & QAccessible::Labelled) && named != nullptr)
            found.append({QAccessible::queryAccessibleInterface(named), QAccessible::Labelled});
        return found;
    }
};

QAccessibleInterface* ProgramAccessible(const QString& key, QObject* object) {
    if (QAccessibleInterface* window = WindowAsFrame(key, object)) return window;
    if (QAccessibleInterface* announcer = Announcer::Accessible(key, object)) return announcer;
    if (QAccessibleInterface* box = AnswerBoxAccessible(key, object)) return box;
    auto* label = qobject_cast<QLabel*>(object);
    if (label != nullptr && key == QLatin1String("QLabel") &&
        label->objectName().startsWith(QLatin1String("Label")))
        return new LabelAccessible(label);
    return nullptr;
}

// Waits for the first paint of a window; once it has been drawn, runs its task from the event
// loop and goes.
class FirstFrameWatch final : public QObject {
public:
    FirstFrameWatch(QWidget& window, std::function<void()> then)
        : QObject(&window), then_(std::move(then)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !posted_) {
            posted_ = true;
            // Queued: the frame is finished and sent to the screen before the task runs.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    then_();
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> then_;
    bool posted_ = false;
};

}  // namespace

bool DisplayAvailable(const char* program) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("QT_QPA_PLATFORM")) {
        std::fprintf(stderr,
                     "limaris: no display to open the window on; on a machine without a desktop "
                     "see it under Xvfb: xvfb-run -a %s\n",
                     program);
        return false;
    }
#endif
    return true;
}

void ChoosePlatform() {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return;
    if (qEnvironmentVariableIsEmpty("DISPLAY") || qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return;
    // Qt tries these in order: Wayland still serves where the X server cannot be reached.
    qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}

void ConfigureApplication(QApplication& app) {
    PrepareApplication(app);
    SetWindowIcon(app);
}

void PrepareApplication(QApplication& app) {
    QAccessible::installFactory(ProgramAccessible);
    // One style everywhere, so every machine draws the buttons alike.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    app.setApplicationName(QStringLiteral("limaris"));
    app.setApplicationVersion(QStringLiteral(LIMARIS_VERSION));
    app.setDesktopFileName(QString::fromLatin1(DesktopId));
    LoadQtTranslation(app, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

void SetWindowIcon(QApplication& app) {
    // The sizes window managers draw; larger ones come from the installed icon theme. Each is
    // read as PNG by name: a reader left to detect the format loads every image plugin first.
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64}) {
        QImageReader reader(QStringLiteral(":/icons/%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    app.setWindowIcon(icon);
}

void AfterFirstFrame(QWidget& window, std::function<void()> then) {
    window.installEventFilter(new FirstFrameWatch(window, std::move(then)));
}

bool LoadQtTranslation(QApplication& app, const QString& directory) {
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_ru"), directory)) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}  // namespace limaris::ui
