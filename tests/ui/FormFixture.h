#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "FormServices.h"
#include "Unit_mainwin.h"

namespace volnaris::testing {

/** Stands in for everything outside the window and records what the window asked of it. */
class FakeWorld {
public:
    struct Message {
        QString caption;
        QString text;
        QWidget* owner;
    };

    /** Services that talk to this world instead of the user, the clock and the desktop. */
    TFormServices Services();

    /** Sets the clock, the date-time and the steady one alike, to `ms` milliseconds. */
    void SetClockMs(std::int64_t ms) { clockMs_ = ms; }
    std::int64_t ClockMs() const { return clockMs_; }

    std::vector<Message> messages;
    std::deque<QString> dialogAnswers;   ///< what the user confirms; a null QString cancels
    std::vector<QString> dialogOffered;  ///< the name each dialog opened with
    std::vector<QString> overwriteAsked;
    bool overwriteAnswer = false;
    std::vector<QString> opened;
    std::deque<QString> openAnswers;  ///< the files the user opens; a null QString cancels
    /** The refresh rate the window's screen reports. */
    double refreshHz = 60;
    /** When set, saving a picture fails with this errno at this step instead of writing. */
    std::optional<std::pair<WriteStep, int>> saveFailure;
    bool openSucceeds = true;  ///< what the desktop answers when handed a document
    QStringList dataFolders;   ///< the program's data folders; none unless a test sets them
    int scalePercent = 100;    ///< the scale this run draws at
    std::vector<int> scalesStored;
    std::vector<int> restartAsked;
    bool restartAnswer = false;
    std::vector<std::string> restartedWith;    ///< the scene text of each new start
    std::vector<std::string> restartedWindow;  ///< the window's state handed to each new start
    std::map<QString, QRect> toolPlaces;       ///< where each tool window was left

private:
    std::int64_t clockMs_ = 0;
};

/** A shown main window on the fake world, its first resize done. */
std::unique_ptr<TMainForm> ShowForm(FakeWorld& world);

/** Types a source into the five input fields and presses "Добавить". */
void AddSource(const TMainForm& form, int x, int y, int len = 12, int amp = 10, int phi = 0);

/** Where the field's top-left pixel lies in the client area at the start layout. */
inline constexpr QPoint FieldOrigin(158, 143);

/** The coordinate fields as "x;y". */
QString Coordinates(const TMainForm& form);

/** The field point under the marker's centre pixel. */
QPoint MarkerCentre(const TMainForm& form);

/** A field point in the window's coordinates, as pointer events give it. */
QPoint FieldPointInWindow(const TMainForm& form, QPoint fieldPoint);

/** The field as the window shows it, the marks over the picture included. */
QImage FieldOnScreen(const TMainForm& form);

/** Points at column `x` of the "Экран" graph and gives what the graph then reads. */
QString ReadGraphAt(const TMainForm& form, int x);

/** The control named `name` (a component name of the layout). */
template <typename T>
T* Control(const TMainForm& form, const char* name) {
    return form.findChild<T*>(QString::fromLatin1(name));
}

}  // namespace volnaris::testing
