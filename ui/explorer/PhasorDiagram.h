#pragma once

#include <QColor>
#include <QWidget>
#include <vector>

namespace volnaris {

/** One arrow of the diagram. */
struct TPhasorArrow {
    double Re = 0;
    double Im = 0;
    QColor Colour;
};

/**
 * The phasors of the sources of one wavelength at a point, head to tail, and their resultant
 * from the origin in black; the horizontal axis is the displacement, so each arrow's shadow on
 * it is that wave's displacement now. The dashed circle is the largest resultant they allow.
 */
class TPhasorDiagram : public QWidget {
    Q_OBJECT
public:
    explicit TPhasorDiagram(QWidget* parent = nullptr);

    void SetPhasors(std::vector<TPhasorArrow> phasors, QString caption);

    const std::vector<TPhasorArrow>& Phasors() const { return phasors_; }
    /** The sum of the arrows: the black one. */
    TPhasorArrow Resultant() const;

    QSize sizeHint() const override { return {190, 190}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<TPhasorArrow> phasors_;
    QString caption_;
};

}  // namespace volnaris
