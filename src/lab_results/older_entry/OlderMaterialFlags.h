#pragma once
// The older result entry's material row: the radio pair "Sem Amostra " / "Com Amostra" (one, or
// neither as a stored value may leave it) and "Amostra &Devolvida", whose ticking marks the exams
// not performed.

#include "lab_results/records/results/OlderResult.h"

#include <QWidget>

class QCheckBox;
class QRadioButton;

namespace vetra::lab_results {

class OlderMaterialFlags : public QWidget
{
    Q_OBJECT

public:
    explicit OlderMaterialFlags(QWidget *parent);

    void show(const OlderSample &sample);
    // Neither radio chosen, Sem Amostra open to choose; the check box is unticked with the screen's.
    void clear();
    void into(OlderResultSave &save) const;

    QRadioButton *cbbSemAmostra;
    QRadioButton *cbbComAmostra;
    QCheckBox *ccbAmostraDevolvida;

signals:
    // Returned ticked, by the user or by a loaded sample that was not ticked before.
    void returnedTicked();

private:
    void choose(std::optional<bool> withMaterial);
};

} // namespace vetra::lab_results
