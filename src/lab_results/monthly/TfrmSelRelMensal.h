#pragma once
// "632 - Relatório mensal.": the month of the current inquiry's quota table (or "Todos") for the
// monthly control RCI-15, which it previews when its Tag is 15.

#include "framework/ReportSelection.h"

class QComboBox;
class QLabel;
class QPushButton;

class TfrmSelRelMensal : public vetra::framework::ReportSelection
{
    Q_OBJECT

public:
    explicit TfrmSelRelMensal(QWidget *parent = nullptr);

    static inline const QString noMonth = QStringLiteral("Por favor, informe o mês desejado");

    QLabel *lblDescricaoInq;
    QComboBox *cbbMes;
    QPushButton *bmpVisualizar;
    QPushButton *bmpCancelar;

    void FormShow();
    void bmpVisualizarClick();

    // 0 for "Todos"; -1 when nothing is chosen.
    int chosenMonth() const;

protected:
    void firstShown() override;
    bool hasReport() const override;
    void run(const vetra::framework::ReportFilter &filter) override;
};
