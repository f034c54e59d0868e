#pragma once
// "Assinatura": the handwritten signature of one staff row (table assinatura), shown, captured
// from a picture file and stored as a bitmap. The stored signature is replaced only when the new
// one is saved, in one transaction; abandoning a capture keeps it.

#include "framework/PromptDialog.h"

#include <memory>

class QPushButton;

namespace vetra::db {
class Query;
}
namespace vetra::ui {
class DbImage;
}

class TfrmAssinaturaDigital : public vetra::framework::PromptDialog
{
    Q_OBJECT

public:
    TfrmAssinaturaDigital(int nridedis, int cdauxsan, const QString &nmauxsan, QWidget *parent = nullptr);
    ~TfrmAssinaturaDigital() override;

    // Opens the screen of the staff row modally: what the user register's "&Inserir assinatura..." runs.
    static void showFor(QWidget *parent, int nridedis, int cdauxsan, const QString &nmauxsan);

    vetra::db::Query &qryAssinatura() { return *m_qryAssinatura; }

    void bitCapturarClick();
    void bitGravarClick();

    void done(int result) override;

private:
    // Reads the signature again after a save, telling a failure; readSignature throws it (the
    // opening's read, whose failure stops the opening).
    void openSignature();
    void readSignature();
    void followState();

    int m_nridedis;
    int m_cdauxsan;
    QString m_nmauxsan;
    std::unique_ptr<vetra::db::Query> m_qryAssinatura;
    vetra::ui::DbImage *DBImage1;
    QPushButton *bitCapturar;
    QPushButton *bitGravar;
};
