// Volnaris: the window. Everything it does lives in TMainForm (ui/).
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "MainFormLayout.h"
#include "PrintableText.h"
#include "QtOptions.h"
#include "Unit_mainwin.h"
#include "WindowBenchmark.h"
#include "WindowOptions.h"
#include "platform/FormFont.h"
#include "platform/Glyphs.h"
#include "platform/QtTranslations.h"
#include "platform/WindowScale.h"

namespace {

// Without a display Qt would abort with a long message of its own; say what to do instead.
bool HaveDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            return true;
        }
    }
    return false;
}

// A platform Qt cannot start (an unknown -platform, a display that does not answer) ends in
// Qt's fatal error, which aborts with a core dump: say why in one line and exit instead.
void QtStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
        return;
    }
    const std::string reason = volnaris::Printable(text.simplified().toStdString());
    std::fprintf(stderr, "volnaris: Qt could not open the window: %s\n", reason.c_str());
    std::fflush(stderr);
    std::_Exit(1);
}

}  // namespace

int main(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(volnaris::WindowUsage().c_str(), stdout);
            return 0;
        }
    }
    if (const std::string refused =
            volnaris::CheckQtOptions(std::vector<std::string>(argv + 1, argv + argc));
        !refused.empty()) {
        std::fprintf(stderr, "%s\n", refused.c_str());
        return 2;
    }
    if (!HaveDisplay()) {
        std::fputs(
            "volnaris: no display to open the window on; run it as 'xvfb-run -a volnaris', "
            "or draw pictures without a window with 'volnaris-render --help'\n",
            stderr);
        return 1;
    }
    // A scene handed over by the run that started this one for a new scale.
    const std::optional<std::string> restartScene = volnaris::platform::TakeRestartScene();
    const std::optional<std::string> restartWindow = volnaris::platform::TakeRestartWindow();
    // The scale chosen in the menu: Qt takes it only before it starts.
    volnaris::platform::ApplyStoredScale();
    const QtMessageHandler ordinary = qInstallMessageHandler(QtStartMessage);
    QApplication app(argc, argv);
    qInstallMessageHandler(ordinary);
    QApplication::setApplicationName(QStringLiteral("volnaris"));
    QGuiApplication::setDesktopFileName(QStringLiteral("volnaris"));
    QApplication::setWindowIcon(volnaris::platform::MainIcon());
    QApplication::setFont(volnaris::platform::FormFont(volnaris::FormLayout().FontHeight));
    volnaris::platform::InstallQtTranslations(app);

    // Qt has taken its own arguments out by now.
    std::vector<std::string> args;
    for (const QString& arg : QApplication::arguments().mid(1)) {
        args.push_back(arg.toStdString());
    }
    const volnaris::WindowParse parsed = volnaris::ParseWindowArgs(args);
    if (!parsed.options) {
        std::fprintf(stderr, "%s\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options->benchmarkFrames > 0) {
        const volnaris::WindowBenchmarkResult result = volnaris::RunWindowBenchmark(
            parsed.options->scene, parsed.options->benchmarkFrames, parsed.options->explorer,
            parsed.options->sound, parsed.options->screen);
        if (result.soundAsked && !result.soundPlayed) {
            std::fputs("volnaris: --sound: no audio output device would play the sound\n", stderr);
            return 1;
        }
        std::printf("%s\n", volnaris::FormatWindowBenchmark(result).c_str());
        return 0;
    }

    volnaris::TMainForm form;
    form.show();
    // "volnaris FILE.volnaris", as the desktop starts it for a scene: opened once the window is
    // up, so that a message about a bad file stands over it.
    if (!parsed.options->sceneFile.empty()) {
        const QString scene = QString::fromStdString(parsed.options->sceneFile);
        QTimer::singleShot(0, &form, [&form, scene] { form.OpenSceneFile(scene); });
    } else if (restartScene) {
        form.Resume(*restartScene, restartWindow.value_or(std::string()));
    }
    return QApplication::exec();
}
