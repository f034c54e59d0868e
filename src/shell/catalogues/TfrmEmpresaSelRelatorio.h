#pragma once
// "Seleção de Relatório": the company register's report choice, the general list or the
// register's current company.

#include "framework/ReportSelection.h"

#include <QVariant>

class TfrmEmpresaSelRelatorio : public vetra::framework::ReportSelection
{
    Q_OBJECT

public:
    // codEmpresa: the register's current company; null when it has none.
    explicit TfrmEmpresaSelRelatorio(const QVariant &codEmpresa, QWidget *parent = nullptr);

    // "&OK": previews the chosen report; "Selecione alguma opção!" without a choice.
    void bitOkClick() { runReport(); }

    QRadioButton *rbtGeral;
    QRadioButton *rbtAtual;
    QPushButton *bitOk;
    QPushButton *bitCancelar;

protected:
    void run(const vetra::framework::ReportFilter &filter) override;

private:
    QVariant m_codEmpresa;
};
