#pragma once
// "Detalhe consulta - ULQX0021": the look-up's chosen sample in labels.

#include "framework/PromptDialog.h"

#include <QVariantMap>

class QLabel;
class QPushButton;

class TfrmConsultaDetalhe : public vetra::framework::PromptDialog
{
    Q_OBJECT

public:
    explicit TfrmConsultaDetalhe(QWidget *parent = nullptr);
    ~TfrmConsultaDetalhe() override;

    // The chosen row of the look-up, by its columns' names (lower case).
    void setRow(const QVariantMap &row);
    // The label shown for a column, by its object name ("lblcodamostra", ...).
    QString shown(const QString &column) const;

    // "FILTRO" for "0", "SORO" for "1", anything else as it is.
    static QString materialText(const QVariant &tipomat);
    // "IN" "INCONCLUSIVO", "MO" "MONITORAR", "NE" "NEGATIVO", "PO" "POSITIVO", "NR" "NÃO REALIZADA",
    // "DV" "DEVOLVIDA", anything else as it is.
    static QString resultText(const QString &result);

private:
    QLabel *value(const QString &column) const;
    QPushButton *BitBtn1 = nullptr;
};
