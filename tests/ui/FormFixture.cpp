/*
 * Puts a real main window on top of faked services and lets tests drive and read it much as a user
 * would. Services() binds its callbacks to one FakeWorld: they take their answers from its fields
 * at the moment of the call and add what the window asked to its records, so a test may set
 * answers after the window is shown. ShowForm() passes these callbacks to the form, so the world
 * must outlive the form and stay at its address. The other helpers find controls by name and use
 * FieldOrigin to convert between field and window coordinates.
 */
#include "FormFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include "PngWriter.h"
#include "platform/Edit.h"
#include "views/ScreenGraph.h"

namespace volnaris::testing {
namespace {

// A fixed day in 2024, so that the clock's values look like real date-times.
constexpr double BaseDay = 45400.0;
// Turns the clock into a fraction of a day: 43200000 ms give 45400.5.
constexpr double MsPerDay = 86400000.0;

}  // namespace

TFormServices FakeWorld::Services() {
    TFormServices services;
    services.ShowMessage = [this](QWidget* owner, const QString& caption, const QString& text) {
        messages.push_back({caption, text, owner});
    };
    services.Now = [this] { return BaseDay + static_cast<double>(clockMs_) / MsPerDay; };
    services.SteadyMs = [this] { return static_cast<double>(clockMs_); };
    services.RefreshRate = [this](const QWidget*) { return refreshHz; };
    services.RunSaveDialog = [this](QWidget*,
                                    const platform::TSaveDialog& dialog) -> std::optional<QString> {
        dialogOffered.push_back(dialog.FileName);
        // An empty queue gives a null QString, so a dialog the test did not prepare for counts as
        // cancelled. An empty but non-null string still passes as an answer.
        const QString answer = dialogAnswers.empty() ? QString() : dialogAnswers.front();
        if (!dialogAnswers.empty()) {
            dialogAnswers.pop_front();
        }
        if (answer.isNull()) {
            return std::nullopt;
        }
        return answer;
    };
    services.AskOverwrite = [this](QWidget*, const QString&, const QString& path) {
        overwriteAsked.push_back(path);
        return overwriteAnswer;
    };
    services.OpenDocument = [this](const QString& path) {
        opened.push_back(path);
        return openSucceeds;
    };
    services.DataFolders = [this] { return dataFolders; };
    services.RunOpenDialog = [this](QWidget*,
                                    const platform::TOpenDialog&) -> std::optional<QString> {
        const QString answer = openAnswers.empty() ? QString() : openAnswers.front();
        if (!openAnswers.empty()) {
            openAnswers.pop_front();
        }
        if (answer.isNull()) {
            return std::nullopt;
        }
        return answer;
    };
    services.SavePicture = [this](const std::string& path, const GrayView& picture) {
        // The failure stays set, so later saves fail too until the test clears it. Without it a
        // real PNG goes to the path.
        if (saveFailure) {
            return WriteResult::systemFailure(path, saveFailure->first, saveFailure->second);
        }
        return SavePng(path, picture);
    };
    services.ScalePercent = [this] { return scalePercent; };
    services.StoreScale = [this](int percent) { scalesStored.push_back(percent); };
    services.AskRestart = [this](QWidget*, const QString&, int percent) {
        restartAsked.push_back(percent);
        return restartAnswer;
    };
    services.Restart = [this](const std::string& scene, const std::string& window) {
        restartedWith.push_back(scene);
        restartedWindow.push_back(window);
        return true;
    };
    services.LoadToolPlace = [this](const QString& key) -> std::optional<QRect> {
        const auto place = toolPlaces.find(key);
        // Looking up with find() leaves the map untouched for an unknown key, where operator[]
        // would add an empty rectangle that looks like a stored place.
        return place == toolPlaces.end() ? std::nullopt : std::optional<QRect>(place->second);
    };
    services.StoreToolPlace = [this](const QString& key, const QRect& frame) {
        toolPlaces[key] = frame;
    };
    return services;
}

std::unique_ptr<TMainForm> ShowForm(FakeWorld& world) {
    auto form = std::make_unique<TMainForm>(world.Services());
    form->show();
    // QVERIFY needs a function that returns nothing, so a window that does not appear ends the run
    // through qFatal.
    if (!QTest::qWaitForWindowExposed(form.get())) {
        qFatal("the main window was not shown");
    }
    return form;
}

void AddSource(const TMainForm& form, int x, int y, int len, int amp, int phi) {
    const std::pair<const char*, int> fields[] = {
        {"EditX", x}, {"EditY", y}, {"EditLen", len}, {"EditAmp", amp}, {"EditPhi", phi}};
    for (const auto& [name, value] : fields) {
        Control<platform::TEdit>(form, name)->setText(QString::number(value));
    }
    Control<QPushButton>(form, "ButtonAdd")->click();
}

QString Coordinates(const TMainForm& form) {
    return Control<QLineEdit>(form, "EditX")->text() + ";" +
           Control<QLineEdit>(form, "EditY")->text();
}

QPoint MarkerCentre(const TMainForm& form) {
    // The centre is 2 px in from the marker's corner: a Shape at (256, 241) gives (258, 243), and
    // less FieldOrigin that is field point (100, 100).
    return Control<QWidget>(form, "Shape")->pos() + QPoint(2, 2) - FieldOrigin;
}

QPoint FieldPointInWindow(const TMainForm& form, QPoint fieldPoint) {
    return form.centralWidget()->mapTo(&form, FieldOrigin + fieldPoint);
}

QImage FieldOnScreen(const TMainForm& form) {
    const TSimulationState& s = form.State();
    QImage shown(s.FieldWidth, s.FieldHeight, QImage::Format_RGB32);
    // The picture is gray, so a pixel left magenta shows that nothing was painted there.
    shown.fill(Qt::magenta);
    // DrawChildren is left out, so child widgets lying over the field do not appear.
    form.centralWidget()->render(&shown, QPoint(0, 0), QRegion(QRect(FieldOrigin, shown.size())),
                                 QWidget::DrawWindowBackground);
    return shown;
}

QString ReadGraphAt(const TMainForm& form, int x) {
    QWidget* window = form.ScreenGraph();
    const QPointF at(x, window->height() / 2);
    QMouseEvent move(QEvent::MouseMove, at, window->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // Sent directly, so the graph has handled the move before Readout() is asked; the real pointer
    // stays where it is.
    QApplication::sendEvent(window, &move);
    return form.ScreenGraph()->Readout();
}

}  // namespace volnaris::testing
