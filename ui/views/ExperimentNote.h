#pragma once

#include <QWidget>
#include <string>

class QLabel;

namespace volnaris {

/**
 * The tool window "Опыт": the title and the description of the scene opened last, kept in
 * view while the class watches the field; a scene without a description is said to have none.
 */
class TExperimentNote : public QWidget {
    Q_OBJECT
public:
    explicit TExperimentNote(QWidget* owner);

    /**
     * Shows `title` and `description` (UTF-8) as plain text, escaped, and, for a scene moved by
     * `shift` into the middle of the field, how far its coordinates moved.
     */
    void ShowScene(const std::string& title, const std::string& description, QPoint shift = {});

    QString Title() const;
    QString Description() const;
    /** The line about the shift; empty when the scene kept its coordinates. */
    QString Shift() const;

private:
    QLabel* title_ = nullptr;
    QLabel* description_ = nullptr;
    QLabel* shift_ = nullptr;
};

}  // namespace volnaris
