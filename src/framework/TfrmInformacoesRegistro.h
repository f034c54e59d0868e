#pragma once
// "Informações do Registro": who created and who last changed a record, and when. It has no
// logic of its own: the caller fills the four value labels from the record's audit columns.

#include "framework/PromptDialog.h"

#include <QVariant>

class QLabel;
class QPushButton;

class TfrmInformacoesRegistro : public vetra::framework::PromptDialog
{
    Q_OBJECT

public:
    explicit TfrmInformacoesRegistro(QWidget *parent = nullptr);

    // The audit values as stored: staff codes as text, times as "dd/MM/yyyy hh:mm:ss";
    // a null value leaves its label empty.
    void setAudit(const QVariant &inseridoPor, const QVariant &inseridoEm, const QVariant &modificadoPor,
                  const QVariant &modificadoEm);

    QLabel *lblInseridoPor;
    QLabel *lblInseridoEm;
    QLabel *lblModificadoPor;
    QLabel *lblModificadoEm;
    QPushButton *bitOk;
};
