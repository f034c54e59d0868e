#pragma once
// "Seleção de Relatório": the company register's report choice, the general list or the
// register's current company.

#include "platform/ui/Screen.h"

#include <QVariant>

class QPushButton;
class QRadioButton;

class TfrmEmpresaSelRelatorio : public vetra::ui::Screen
{
    Q_OBJECT

public:
    // codEmpresa: the register's current company; null when it has none.
    explicit TfrmEmpresaSelRelatorio(const QVariant &codEmpresa, QWidget *parent = nullptr);

    // "&OK": previews the chosen report; "Selecione alguma opção!" without a choice.
    void bitOkClick();

    QRadioButton *rbtGeral;
    QRadioButton *rbtAtual;
    QPushButton *bitOk;
    QPushButton *bitCancelar;

private:
    QVariant m_codEmpresa;
};
