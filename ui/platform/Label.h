#pragma once

#include <QLabel>

namespace volnaris::platform {

/** A caption that, when AutoSize is on, takes the size of its text whenever the text changes. */
class TLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent = nullptr);

    void SetAutoSize(bool on);
    bool AutoSize() const { return autoSize_; }

    void SetCaption(const QString& caption);
    QString Caption() const { return text(); }

private:
    void FitText();

    bool autoSize_ = true;
};

}  // namespace volnaris::platform
