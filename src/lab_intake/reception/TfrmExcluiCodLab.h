#pragma once
// "Exclusão de código laboratório.": every laboratory code of the inquiry with the user who gave
// it; sorts by a clicked title, finds a code and takes it back under the same release check as
// the code administration. Laboratory and central users only.

#include "framework/PickActionScreen.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vetra::db {
class Query;
}
namespace vetra::ui {
class DbGrid;
}

class TfrmExcluiCodLab : public vetra::framework::PickActionScreen
{
    Q_OBJECT

public:
    explicit TfrmExcluiCodLab(QWidget *parent = nullptr);

    void dbgPrincipalTitleClick(int column);
    void BitBtn2Click();
    void BitBtn1Click();

protected:
    void firstShown() override;
    vetra::db::Query &pickList() override { return *qryPrincipal; }
    void reload() override { openList(); }

private:
    void FormShow();
    void openList();
    void qryPrincipalAfterScroll();

    // The order of the list: the column whose title was clicked last (creation date at first).
    int m_sortedColumn = 1;
    vetra::db::Query *qryPrincipal;
    vetra::ui::DbGrid *dbgPrincipal;
    QPlainTextEdit *memPrinciapl;
    QLineEdit *mkeCodLab;
    QPushButton *BitBtn2;
    QPushButton *BitBtn1;
};
