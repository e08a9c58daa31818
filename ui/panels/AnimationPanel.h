#pragma once

#include <QObject>

class QAction;
class QFrame;
class QGroupBox;
class QPushButton;
class QString;
class QWidget;

namespace volnaris {

namespace platform {
class TCheckBox;
class TLabel;
class TTrackBar;
}  // namespace platform

/**
 * The controls of time: the bottom strip ("Анимировать" and the frame rate), the damping slider
 * and the two frame-step buttons.
 */
class TAnimationPanel : public QObject {
    Q_OBJECT
public:
    /** Makes the strip and the two group boxes with their controls inside `client`. */
    explicit TAnimationPanel(QWidget* client);

    /** The strip kept along the client area's bottom edge. */
    QFrame* Strip() const { return CoolBar1; }

    /** Checks or clears "Анимировать"; AnimateClicked follows when that changes it. */
    void SetAnimating(bool on);
    /** Checks or clears "Анимировать" and its item without AnimateClicked: it is done already. */
    void ShowAnimating(bool on);
    /** "Анимировать" can be pressed only while there are sources. */
    void AllowAnimation(bool allowed);
    /** The frame-step buttons. */
    void AllowStepping(bool allowed);
    /** Moves the slider without DampingChanged: the damping is already set. */
    void ShowDamping(int position);
    void SetFpsCaption(const QString& caption);

    /**
     * Menu items (with their keys) that do what "Анимировать" and the frame-step buttons do:
     * `animate` is checked and enabled as the check box is, `back` and `forward` enabled as the
     * buttons are, whoever changes them.
     */
    void ShareWith(QAction* animate, QAction* back, QAction* forward);

signals:
    /** "Анимировать" changed, by the user or by SetAnimating. */
    void AnimateClicked(bool on);
    void StepForwardClicked();
    void StepBackClicked();
    void DampingChanged(int position);

private:
    QFrame* CoolBar1 = nullptr;
    platform::TCheckBox* CheckAnim = nullptr;
    platform::TLabel* LabelFPS = nullptr;
    QGroupBox* GroupDamp = nullptr;
    platform::TLabel* LabelDelta = nullptr;
    platform::TTrackBar* TrackDelta = nullptr;
    platform::TLabel* LabelD = nullptr;
    QGroupBox* GroupTime = nullptr;
    QPushButton* BtnDec = nullptr;
    QPushButton* BtnInc = nullptr;
    QAction* AnimateItem = nullptr;
    QAction* BackItem = nullptr;
    QAction* ForwardItem = nullptr;
};

}  // namespace volnaris
