#pragma once
// "Resumo - ULQX0019": a read-only summary of one bulletin of the user's district and inquiry:
// its protocol and laboratory code with their dates, and its samples with their results, painted
// by the confirmed result.

#include "framework/PromptDialog.h"

#include <memory>

class QLineEdit;
class QPushButton;

namespace vetra::db {
class Query;
}
namespace vetra::ui {
class DbGrid;
}

class TfrmResumoBoletim : public vetra::framework::PromptDialog
{
    Q_OBJECT

public:
    // numboletim: the bulletin typed on the screen that opens the summary.
    explicit TfrmResumoBoletim(int numboletim, QWidget *parent = nullptr);
    ~TfrmResumoBoletim() override;

    // The colour of a sample row by its confirmation and result; invalid keeps the default.
    static QColor rowColor(const QString &confamostra, const QString &resultamostra);

protected:
    void firstShown() override;
    // "&Sair" closes the samples first.
    void handOver() override;

private:
    void FormShow();

    int m_numboletim;
    std::unique_ptr<vetra::db::Query> m_samples;

    QLineEdit *txtnumbole;
    QLineEdit *txtnumprot;
    QLineEdit *txtdatprot;
    QLineEdit *txtcodlabo;
    QLineEdit *txtdatlabo;
    vetra::ui::DbGrid *DBGrid1;
    QPushButton *btnsair;
};
