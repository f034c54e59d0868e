#pragma once
// The sample of the older result entry: its code, which loads the sample of the current inquiry
// when left, and what its bulletin says of it (district, area, collection, category, material, the
// dog). Made on the screen's sample group, which lays the fields out.

#include "lab_results/records/results/OlderResult.h"

#include <QObject>

class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace vetra::lab_results {

class OlderSampleFields : public QObject
{
    Q_OBJECT

public:
    explicit OlderSampleFields(QWidget *on);

    // The current inquiry (vNumInca).
    static int inquiry();
    // Leaving the code: the sample is loaded, or refused with its message; a loaded bulletin without
    // a laboratory code is told; then, whatever the outcome, left().
    void txtcodamostraExit();
    // The dog's placeholder back; the fields are emptied with the screen's.
    void clear();
    bool counterProof() const;
    bool serum() const;
    void into(OlderResultSave &save) const;

    QLineEdit *txtcodlab;
    QLineEdit *txtcodamostra;
    QLineEdit *txtboletim;
    QLineEdit *txtdistrito;
    QLineEdit *txtareabrang;
    QLineEdit *txtdtcoleta;
    QLineEdit *txtcategoria;
    QLineEdit *txtmatcoleta;
    QGroupBox *animalBox;
    QLabel *lblAnimal;

signals:
    void loaded(const vetra::lab_results::OlderSample &sample);
    // Not registered or not collected: the screen is emptied.
    void refused();
    void left();

private:
    void show(const OlderSample &sample);
};

} // namespace vetra::lab_results
