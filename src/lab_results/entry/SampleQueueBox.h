#pragma once
// "Amostras:": the waiting samples' tree under four search fields (laboratory code, protocol,
// bulletin, sample code) and Pesquisar. Enter in a search field moves on and asks for the search;
// typing in one empties the others.

#include "lab_results/records/results/ResultEntry.h"

#include <QGroupBox>

class QLineEdit;
class QPushButton;

namespace vetra::lab_results::entry {

class WaitingSampleTree;

class SampleQueueBox : public QGroupBox
{
    Q_OBJECT

public:
    explicit SampleQueueBox(QWidget *parent = nullptr);

    // The search a field runs.
    SearchField searchOf(const QLineEdit *field) const;
    void emptySearchFields(const QLineEdit *except = nullptr);
    QString sampleCode() const;

    QLineEdit *mkeCodLab;
    QLineEdit *mkeProtocolo;
    QLineEdit *mkeBoletim;
    QLineEdit *mkeCodAmostra;
    QPushButton *bmpPesquisa;
    WaitingSampleTree *trvAmostraDisponivel;

signals:
    void searchAsked(QLineEdit *field);
};

} // namespace vetra::lab_results::entry
