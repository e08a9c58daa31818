/*
 * Builds a small tool window of three stacked labels and refills them for each scene. ShowScene
 * sets the texts first, then the visibility of the shift line, and measures the height last, since
 * the layout's answer depends on both.
 */
#include "views/ExperimentNote.h"

#include <QBoxLayout>
#include <QLabel>

#include "EscapedText.h"

namespace volnaris {
namespace {

const QString NoDescription = QStringLiteral("У этой сцены нет описания.");

QLabel* PlainLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    // A file's words are never markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

}  // namespace

TExperimentNote::TExperimentNote(QWidget* owner) : QWidget(owner, Qt::Tool) {
    setWindowTitle(QStringLiteral("Опыт"));
    setObjectName(QStringLiteral("ExperimentNote"));
    title_ = PlainLabel(this, "LabelTitle");
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    description_ = PlainLabel(this, "LabelDescription");
    shift_ = PlainLabel(this, "LabelShift");
    QFont italic = shift_->font();
    italic.setItalic(true);
    shift_->setFont(italic);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title_);
    // The description takes the spare height, so the title stays at the top and the shift line at
    // the bottom.
    layout->addWidget(description_, 1);
    layout->addWidget(shift_);
    resize(360, 140);
}

void TExperimentNote::ShowScene(const std::string& title, const std::string& description,
                                QPoint shift) {
    title_->setText(EscapedText(title));
    // An empty window would look broken: it says there is nothing to show.
    description_->setText(description.empty() ? NoDescription : EscapedText(description));
    QFont font = description_->font();
    // The label is reused from scene to scene, so the style is set both ways; otherwise the
    // italics of a missing description would stay on the next one.
    font.setItalic(description.empty());
    description_->setFont(font);
    // A description names places by the scene's own coordinates, which centring has moved.
    const bool moved = shift != QPoint(0, 0) && !description.empty();
    // With a shift of (120, -40), a place described as (10, 50) is found at (130, 10).
    shift_->setText(moved ? QStringLiteral("Опыт поставлен в середину поля: к координатам из "
                                           "описания прибавьте %1 по x и %2 по y.")
                                .arg(shift.x())
                                .arg(shift.y())
                          : QString());
    shift_->setVisible(moved);
    // Tall enough for the whole description at the width it has.
    const int needed = layout()->heightForWidth(width());
    if (needed > height()) {
        resize(width(), needed);
    }
}

QString TExperimentNote::Title() const {
    return title_->text();
}

QString TExperimentNote::Description() const {
    return description_->text();
}

QString TExperimentNote::Shift() const {
    return shift_->text();
}

}  // namespace volnaris
