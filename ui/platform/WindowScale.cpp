#include "platform/WindowScale.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QProcess>
#include <QSettings>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace volnaris::platform {
namespace {

constexpr std::array Offered{100, 125, 150, 200};
const char* const ScaleKey = "window/scale";
const char* const QtScaleVariable = "QT_SCALE_FACTOR";
// The scene travels in the environment: a file in a shared temporary folder would outlive a
// crash, and the new program would have to be trusted to delete what a command line names.
const char* const RestartSceneVariable = "VOLNARIS_RESTART_SCENE";
const char* const RestartWindowVariable = "VOLNARIS_RESTART_WINDOW";
/** Far more than the few words a window's state takes. */
constexpr std::size_t MaxWindowTextBytes = 4096;

// Named in full: the application object, which would give the names, may not exist yet.
QSettings Settings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Volnaris"),
                     QStringLiteral("volnaris"));
}

bool IsOffered(int percent) {
    for (const int offered : Offered) {
        if (percent == offered) {
            return true;
        }
    }
    return false;
}

}  // namespace

int StoredScalePercent() {
    const int percent = Settings().value(QString::fromLatin1(ScaleKey), 100).toInt();
    return IsOffered(percent) ? percent : 100;
}

void StoreScalePercent(int percent) {
    if (IsOffered(percent)) {
        Settings().setValue(QString::fromLatin1(ScaleKey), percent);
    }
}

void ApplyStoredScale() {
    const int percent = StoredScalePercent();
    if (percent != 100 && qEnvironmentVariableIsEmpty(QtScaleVariable)) {
        qputenv(QtScaleVariable, QByteArray::number(percent / 100.0));
    }
}

int RunningScalePercent() {
    bool ok = false;
    const double factor = qEnvironmentVariable(QtScaleVariable).toDouble(&ok);
    return ok && factor > 0 ? static_cast<int>(std::lround(factor * 100)) : 100;
}

bool AskRestartForScale(QWidget* owner, const QString& caption, int percent) {
    const QString question =
        QStringLiteral(
            "Масштаб %1 % будет при следующем запуске программы. Перезапустить её "
            "сейчас? Открытая сцена останется.")
            .arg(percent);
    return QMessageBox::question(owner, caption, question, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Yes) == QMessageBox::Yes;
}

bool RestartWithScene(const std::string& sceneText, const std::string& windowText) {
    // The scale is read once at start: the new program must not inherit this one's.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QString::fromLatin1(QtScaleVariable));
    environment.insert(QString::fromLatin1(RestartSceneVariable),
                       QString::fromStdString(sceneText));
    environment.insert(QString::fromLatin1(RestartWindowVariable),
                       QString::fromStdString(windowText));
    QProcess process;
    process.setProgram(QCoreApplication::applicationFilePath());
    process.setArguments({});
    process.setProcessEnvironment(environment);
    return process.startDetached();
}

namespace {

std::optional<std::string> TakeVariable(const char* name, std::size_t longest) {
    const char* value = std::getenv(name);
    if (value == nullptr) {
        return std::nullopt;
    }
    std::string text(value);
    unsetenv(name);
    if (text.size() > longest) {
        return std::nullopt;
    }
    return text;
}

}  // namespace

std::optional<std::string> TakeRestartScene() {
    // However long: the window says why one too long to be a scene does not open.
    return TakeVariable(RestartSceneVariable, std::numeric_limits<std::size_t>::max());
}

std::optional<std::string> TakeRestartWindow() {
    return TakeVariable(RestartWindowVariable, MaxWindowTextBytes);
}

}  // namespace volnaris::platform
