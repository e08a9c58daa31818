// The file dialogs list folders by names alone: a file whose reading blocks cannot stop them.
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/OpenDialog.h"
#include "platform/SaveDialog.h"

using namespace volnaris::platform;

namespace {

/**
 * Holds a write lease on `path` in a child process for `seconds`: until then anyone else's open
 * of the file waits, as a read of /proc/kmsg does. Returns the child, or -1.
 */
pid_t HoldOpeningBack(const QByteArray& path, unsigned seconds) {
    int ready[2];
    if (pipe(ready) != 0) {
        return -1;
    }
    const pid_t child = fork();
    if (child == 0) {
        std::signal(SIGIO, SIG_IGN);  // the kernel's note that someone waits
        const int fd = open(path.constData(), O_RDONLY);
        const char answer = fd >= 0 && fcntl(fd, F_SETLEASE, F_WRLCK) == 0 ? 'y' : 'n';
        if (write(ready[1], &answer, 1) != 1 || answer != 'y') {
            _exit(1);
        }
        sleep(seconds);
        _exit(0);
    }
    close(ready[1]);
    char answer = 'n';
    const bool held = child > 0 && read(ready[0], &answer, 1) == 1 && answer == 'y';
    close(ready[0]);
    if (!held && child > 0) {
        waitpid(child, nullptr, 0);
        return -1;
    }
    return child;
}

}  // namespace

class FileDialogTest : public QObject {
    Q_OBJECT
private slots:
    void listsAFolderWithoutReadingItsFiles_data();
    void listsAFolderWithoutReadingItsFiles();
};

void FileDialogTest::listsAFolderWithoutReadingItsFiles_data() {
    QTest::addColumn<bool>("opening");
    QTest::newRow("save") << false;
    QTest::newRow("open") << true;
}

void FileDialogTest::listsAFolderWithoutReadingItsFiles() {
    QFETCH(bool, opening);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString blocked = folder.filePath(QStringLiteral("blocked"));
    const QString picture = folder.filePath(QStringLiteral("picture"));
    for (const QString& name : {blocked, picture, folder.filePath(QStringLiteral("wave.png"))}) {
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);  // a PNG's first bytes
    }
    QVERIFY(mkfifo(QFile::encodeName(folder.filePath(QStringLiteral("pipe"))).constData(), 0644) ==
            0);
    const pid_t holder = HoldOpeningBack(QFile::encodeName(blocked), 8);
    if (holder < 0) {
        QSKIP("this file system gives no leases, so no file can be made to block");
    }

    // Every file shown, so that each one's type is asked for.
    const QStringList everything = {QStringLiteral("All files (*)")};
    std::unique_ptr<QFileDialog> dialog;
    if (opening) {
        TOpenDialog settings([](QWidget*, const TOpenDialog&) { return std::nullopt; });
        settings.Title = QStringLiteral("Открыть");
        settings.Filters = everything;
        settings.FileName = picture;
        dialog = MakeOpenFileDialog(nullptr, settings);
    } else {
        TSaveDialog settings([](QWidget*, const TSaveDialog&) { return std::nullopt; });
        settings.Title = QStringLiteral("Сохранить");
        settings.Filters = everything;
        settings.FileName = folder.filePath(QStringLiteral("new.png"));
        dialog = MakeFileDialog(nullptr, settings);
    }
    auto* model = dialog->findChild<QFileSystemModel*>();
    QVERIFY(model != nullptr);
    dialog->show();

    // The window answers while the folder is read: a timer due in 50 ms fires in time.
    QElapsedTimer clock;
    clock.start();
    qint64 firedAfter = -1;
    QTimer::singleShot(50, [&] { firedAfter = clock.elapsed(); });
    const auto typeOf = [&](const QString& path) { return model->type(model->index(path)); };
    QTRY_VERIFY_WITH_TIMEOUT(firedAfter >= 0 && !typeOf(picture).isEmpty(), 5000);
    QVERIFY2(firedAfter < 1000, qPrintable(QString::number(firedAfter)));
    // Types come from names: a PNG without its suffix is not called one.
    QVERIFY2(!typeOf(picture).contains(QStringLiteral("PNG")), qPrintable(typeOf(picture)));
    QVERIFY2(typeOf(folder.filePath(QStringLiteral("wave.png"))).contains(QStringLiteral("PNG")),
             qPrintable(typeOf(folder.filePath(QStringLiteral("wave.png")))));
    QVERIFY(!typeOf(blocked).isEmpty());
    dialog->reject();

    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
}

QTEST_MAIN(FileDialogTest)
#include "FileDialogTest.moc"
