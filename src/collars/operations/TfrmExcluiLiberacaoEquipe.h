#pragma once
// "Desfazer liberação  de coleiras.": the active releases of one team; the selected one is undone.

#include "platform/ui/Screen.h"

#include <functional>

class QLineEdit;
class QPushButton;

namespace vetra::db {
class Query;
}
namespace vetra::ui {
class DbGrid;
}

class TfrmExcluiLiberacaoEquipe : public vetra::ui::Screen
{
    Q_OBJECT

public:
    explicit TfrmExcluiLiberacaoEquipe(QWidget *parent = nullptr);

    // The team whose releases are listed; lists them.
    void setTeam(const QString &code, const QString &name);
    // Run after each undo (the release screen's figures).
    void setOnChange(std::function<void()> onChange) { m_onChange = std::move(onChange); }

    void listar();
    void BitBtn2Click();

private:
    QLineEdit *mkeCodACE;
    QLineEdit *mkeDescriaoACE;
    QPushButton *bmpLocalizar;
    vetra::db::Query *qryPrincipal;
    vetra::ui::DbGrid *dbgPrincipal;
    QPushButton *BitBtn2;
    QPushButton *BitBtn1;
    std::function<void()> m_onChange;
};
