#pragma once
// "Expurgo [Tabela ZK740001]": removes an archived survey's own row from production, unless a
// vector treatment still refers to it or the survey's bulletins are still there to archive. In a
// session on the history database it lists and removes nothing.

#include "framework/PickActionScreen.h"

#include <memory>

class QPushButton;

namespace vetra::db {
class Query;
}
namespace vetra::ui {
class DbGrid;
}

class TfrmExpurgo3 : public vetra::framework::PickActionScreen
{
    Q_OBJECT

public:
    static constexpr int formTag = 91;
    explicit TfrmExpurgo3(QWidget *parent = nullptr);
    ~TfrmExpurgo3() override;

public slots:
    void FormCreate();
    void btOkClick();

protected:
    void closeEvent(QCloseEvent *event) override;
    void firstShown() override;
    vetra::db::Query &pickList() override { return *Query1; }
    void reload() override;

private:
    std::unique_ptr<vetra::db::Query> Query1;
    vetra::ui::DbGrid *DBGrid1;
    QPushButton *btOk;
};
