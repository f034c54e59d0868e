#pragma once
// "404 - Tipo de Histórico ": the occurrence types of the positive dogs' history (TipoHistorico).
// A type an occurrence of zk740043 uses is not deleted. Only laboratory and central users write.

#include "framework/ActionListScreen.h"

namespace vetra::ui {
class DbComboBox;
class DbEdit;
class DbGrid;
class DbMemo;
} // namespace vetra::ui

class TfrmTipoHistorico : public vetra::framework::ActionListScreen
{
    Q_OBJECT

public:
    static constexpr int formTag = 404;

    explicit TfrmTipoHistorico(QWidget *parent = nullptr);

protected:
    void actAlterarExecute() override;
    bool checkRecord() override;
    bool deleteRefused() override;
    QString deleteQuestion() const override;
    QWidget *firstField() const override;

private:
    vetra::ui::DbEdit *DBEdit1;
    vetra::ui::DbEdit *dbeNome;
    vetra::ui::DbMemo *DBMemo1;
    vetra::ui::DbComboBox *dbcUltimaOcorrencia;
    vetra::ui::DbGrid *DBGrid1;
};
