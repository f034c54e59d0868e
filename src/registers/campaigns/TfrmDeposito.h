#pragma once
// "ZK740015   -   Tipo de Depósito": the deposit types of table zk740020, which the
// larval-survey exams read. Unlike the family's example, a new row takes the highest number
// + 1 (announced after the insert) and the number is never typed on insert.

#include "framework/ModeButtonScreen.h"

class QLineEdit;
class TDBLookUpEdit;

class TfrmDeposito : public vetra::framework::ModeButtonScreen
{
    Q_OBJECT

public:
    static constexpr int formTag = 5;

    explicit TfrmDeposito(QWidget *parent = nullptr);

protected:
    void HabilitaCampos() override;
    void HabilitaBotoes() override;
    bool ValidaCampos() override;
    void IncluiRegistro() override;
    void AlteraRegistro() override;
    void ExcluiRegistro() override;
    void ConsultaRegistro() override;
    void selectByKey(vetra::db::Query &query) override;
    void showRecord(vetra::db::Query &query) override;
    void recordMissing() override;

private:
    QLineEdit *edtNridedep;
    TDBLookUpEdit *dleDsidedep;
};
