#pragma once

#include <QObject>
#include <QPoint>
#include <cstdint>

#include "SimulationState.h"
#include "panels/StartFields.h"

class QFrame;
class QGroupBox;
class QPushButton;
class QWidget;

namespace volnaris {

namespace platform {
class TEdit;
class TLabel;
class TListBox;
class TUpDown;
}  // namespace platform

/**
 * The source editor: the five input fields with "Добавить" and "Изменить", and the list of
 * sources with "Удалить". It shows sources and reads what the user typed; the table itself is
 * the window's. When a source starts and how long it sends are fields too, kept here and set
 * through "Запуск…".
 */
class TSourceEditor : public QObject {
    Q_OBJECT
public:
    /** Makes the two group boxes and their controls inside `client`. */
    explicit TSourceEditor(QWidget* client);

    /** The fields as a source; a field that does not read gets its default written back. */
    TSource Read(int fieldWidth, int fieldHeight);
    /** When the next source read starts and how long it sends. */
    const TStartFields& StartFields() const { return start_; }
    void SetStartFields(const TStartFields& fields);
    void ShowCoordinates(QPoint point);
    /** Every field on `source`. */
    void ShowSource(const TSource& source);
    /** The fields as they are with no source: the middle of the field and the start values. */
    void Reset(int fieldWidth, int fieldHeight);

    /** One line per source of `state`; the buttons follow. */
    void ShowList(const TSimulationState& state);
    /** Selects the line of slot `slot` as a click would, without firing ListClicked. */
    void SelectSlot(int slot);
    /** "Изменить" and "Удалить" work only while there are sources. */
    void EnableEditing(bool any);

signals:
    void AddClicked();
    void EditClicked();
    void DeleteClicked();
    void StartClicked();
    /** The user selected the line of slot `slot`; -1 for none. */
    void ListClicked(int slot);
    /** A coordinate field's text changed: the fields now hold `point`. */
    void CoordinatesEdited(QPoint point);

private:
    /** The coordinate fields' point. */
    QPoint Coordinates();
    /** The slot of the selected line, or -1 with none. */
    int SelectedSlot() const;
    void CreateEditors(QWidget* client);
    void CreateList(QWidget* client);

    QGroupBox* GroupAdd = nullptr;
    platform::TLabel* LabelCoord = nullptr;
    platform::TLabel* LabelX = nullptr;
    platform::TEdit* EditX = nullptr;
    platform::TUpDown* UpDownX = nullptr;
    platform::TLabel* LabelY = nullptr;
    platform::TEdit* EditY = nullptr;
    platform::TUpDown* UpDownY = nullptr;
    QFrame* Bevel1 = nullptr;
    platform::TLabel* LabelLen = nullptr;
    platform::TEdit* EditLen = nullptr;
    platform::TUpDown* UpDownLen = nullptr;
    QFrame* Bevel2 = nullptr;
    platform::TLabel* LabelAmp = nullptr;
    platform::TEdit* EditAmp = nullptr;
    platform::TUpDown* UpDownAmp = nullptr;
    QFrame* Bevel3 = nullptr;
    platform::TLabel* LabelDPhi = nullptr;
    platform::TEdit* EditPhi = nullptr;
    platform::TUpDown* UpDownPhi = nullptr;
    QPushButton* ButtonStart = nullptr;
    QPushButton* ButtonAdd = nullptr;
    QPushButton* ButtonEdit = nullptr;
    QGroupBox* GroupList = nullptr;
    platform::TListBox* ListBox = nullptr;
    QPushButton* ButtonDel = nullptr;
    TStartFields start_;
};

/**
 * One line of the source list: "(x;y) λ=len h=amp Δφ=phi", then " t₀=start" and " N=periods"
 * for a source that starts at a frame or sends a pulse.
 */
QString SourceLine(const TSource& source);

/** The edit's number if it reads within min..max; else writes `fallback` into it and gives that. */
std::int32_t ReadEditValue(platform::TEdit* edit, std::int32_t fallback, std::int32_t min,
                           std::int32_t max);

}  // namespace volnaris
