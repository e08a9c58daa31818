// Volnaris: the window. Everything it does lives in TMainForm (ui/).
#include <QApplication>
#include <QStringList>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "MainFormLayout.h"
#include "Unit_mainwin.h"
#include "platform/FormFont.h"
#include "platform/Glyphs.h"
#include "platform/QtTranslations.h"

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

}  // namespace

int main(int argc, char* argv[]) {
    if (!HaveDisplay()) {
        std::fputs(
            "volnaris: no display to open the window on; run it as 'xvfb-run -a volnaris', "
            "or draw pictures without a window with 'volnaris-render --help'\n",
            stderr);
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("volnaris"));
    QGuiApplication::setDesktopFileName(QStringLiteral("volnaris"));
    QApplication::setWindowIcon(volnaris::platform::MainIcon());
    QApplication::setFont(volnaris::platform::FormFont(volnaris::FormLayout().FontHeight));
    volnaris::platform::InstallQtTranslations(app);

    volnaris::TMainForm form;
    form.show();
    // "volnaris FILE.volnaris", as the desktop starts it for a scene: opened once the window is
    // up, so that a message about a bad file stands over it.
    const QStringList args = QCoreApplication::arguments();
    if (args.size() > 1) {
        const QString scene = args.at(1);
        QTimer::singleShot(0, &form, [&form, scene] { form.OpenSceneFile(scene); });
    }
    return QApplication::exec();
}
