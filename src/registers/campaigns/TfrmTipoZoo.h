#pragma once
// "ZK740014   -   Ações de Controle": the control actions of table zk740021, numbered by
// the user. The family's worked example: nothing beyond the mode-button family's rules.

#include "framework/ModeButtonScreen.h"

class QLineEdit;
class TDBLookUpEdit;

class TfrmTipoZoo : public vetra::framework::ModeButtonScreen
{
    Q_OBJECT

public:
    static constexpr int formTag = 0;

    explicit TfrmTipoZoo(QWidget *parent = nullptr);

protected:
    bool ValidaCampos() override;
    void IncluiRegistro() override;
    void AlteraRegistro() override;
    void ExcluiRegistro() override;
    void selectByKey(vetra::db::Query &query) override;
    void showRecord(vetra::db::Query &query) override;

private:
    QLineEdit *edtNridezoo;
    TDBLookUpEdit *dleDsidezoo;
};
