#pragma once
// "Tipo de Logradouro": the program's own street types (TipoLogradouro), each tied to a type
// code of the standard street database. Numbered highest + 1 on saving; audit times from the
// workstation's clock; deleting removes the current type at once, without a question. No menu
// entry reaches it: it has no form number, so no group's rights restrict it.

#include "framework/ActionListScreen.h"

class QAction;

namespace vetra::ui {
class DbEdit;
}

class TfrmTipoLogradouro : public vetra::framework::ActionListScreen
{
    Q_OBJECT

public:
    static constexpr int formTag = -1;

    explicit TfrmTipoLogradouro(QWidget *parent = nullptr);

protected:
    void actExcluirExecute() override;
    void fillRecord(bool inserting, const QDateTime &serverTime) override;
    QWidget *firstField() const override;

private:
    void actConsultarExecute();

    vetra::ui::DbEdit *DBEdit1;
    vetra::ui::DbEdit *DBEdit2;
    vetra::ui::DbEdit *dbeTipoPadrao;
    QAction *actConsultar;
    QAction *actAjuda;
};
