#pragma once
// "506 - Boletim de Campo": the headers of the spraying bulletins (zk740051) of the user's
// district in the current insecticide operation, with the sprayed houses of the header on screen
// in a grid under it. Inserts (numbered per district and operation), alters and deletes headers
// (a header with its houses, in one transaction), finds a bulletin by number, prints the
// bulletin report and opens the sprayed-house editor on a saved header.

#include "spraying/bulletin_parts/BulletinHeaderScreen.h"

#include <memory>

namespace vetra::spraying {
class BulletinCatalogueFields;
class SprayingDayField;
} // namespace vetra::spraying

class TfrmBorrifaCabecalho : public vetra::spraying::BulletinHeaderScreen
{
    Q_OBJECT

public:
    explicit TfrmBorrifaCabecalho(QWidget *parent = nullptr);
    ~TfrmBorrifaCabecalho() override;

    // The sprayed houses of the header on screen, with the calculated columns.
    vetra::db::Query &qryItens() { return *m_qryItens; }

    // The search dialog's "Localizar": loads the bulletin of that number as typed; false with
    // "Registro não encontrado!" when there is none (or the text is no number).
    bool locateBulletin(const QString &typed);

protected:
    bool mayDropPending() override;

    void actNovoExecute() override;
    void actAlterarExecute() override;
    void actExcluirExecute() override;
    void actAtualizarExecute() override;
    void actCancelarExecute() override;

    bool checkRecord() override;
    void fillRecord(bool inserting, const QDateTime &serverTime) override;
    int keyAttempts() const override { return boundedKeyAttempts; }
    void showSaveError(const std::exception &error) override;
    void afterSave(bool inserted) override;
    void reopenAfterSave(bool) override { openItems(); }

private:
    void actPrintExecute();
    void actItensboletimExecute();

    // Reopens the items of the current header (ordered by orderBy), or none.
    void openItems(const QString &orderBy = QStringLiteral("zk740052.seqbole"));

    std::unique_ptr<vetra::db::Query> m_qryItens;
    bool m_exibeMensagem = true;
    bool m_saveInserting = false;
    vetra::spraying::SprayingDayField *m_day = nullptr;
    vetra::spraying::BulletinCatalogueFields *m_catalogues = nullptr;
};
