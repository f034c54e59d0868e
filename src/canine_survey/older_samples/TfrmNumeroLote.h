#pragma once
// "Número lote": the kit batches available to a sample, listed for a choice. The caller fills
// qryLote (statement and values), opens it and shows the dialog modally; OK, a double click or a
// character key in the grid hands the current row's batch number to the caller and closes.

#include "framework/PromptDialog.h"

#include <functional>
#include <memory>

class QPushButton;

namespace vetra::db {
class Query;
}
namespace vetra::ui {
class DbGrid;
}

class TfrmNumeroLote : public vetra::framework::PromptDialog
{
    Q_OBJECT

public:
    // chosen receives the batch number; a blank one is not handed over.
    explicit TfrmNumeroLote(std::function<void(const QString &)> chosen, QWidget *parent = nullptr);
    ~TfrmNumeroLote() override;

    vetra::db::Query &qryLote() { return *m_qryLote; }

    void bmpOKClick() { ok(); }

    vetra::ui::DbGrid *DBGrid1;
    QPushButton *bmpOK;

protected:
    void handOver() override;

private:
    std::function<void(const QString &)> m_chosen;
    std::unique_ptr<vetra::db::Query> m_qryLote;
};
