#pragma once
// "030 - Atividade de campo leishmaniose.": the daily field bulletin of a district team (the
// header page "&Boletim diário", BulletinHeaderPage, one row of zk740041) and its dog samples
// (the page "&Atividade de campo", SampleEntryPage). The header never shows another district's bulletins nor another
// inquiry's; it opens empty, and bulletins come in through Atualizar, Pesquisar or Novo.

#include "canine_survey/bulletin/BulletinHeaderPage.h"
#include "canine_survey/bulletin/SampleEntryPage.h"
#include "canine_survey/records/bulletin/BulletinKey.h"
#include "framework/MasterDetailScreen.h"

class QAction;

class TfrmAtividadeCampoLeish : public vetra::framework::MasterDetailScreen
{
    Q_OBJECT

public:
    static constexpr int formTag = 30;

    explicit TfrmAtividadeCampoLeish(QWidget *parent = nullptr);
    ~TfrmAtividadeCampoLeish() override;

    vetra::db::Query &qryBoletim() { return qryPrincipal(); }
    vetra::canine_survey::SampleEntryPage *samplePage() const { return TabSheet2; }

    // Shows that bulletin of the session's inquiry and the user's district (the search's choice).
    void showBulletin(const vetra::canine_survey::BulletinKey &key);
    // What the sample page reads of the header.
    vetra::canine_survey::BulletinHeader header() const { return TabSheet1->header(); }

    void actPesquisarExecute();

protected:
    void rowConditions(QStringList &conditions, QVariantMap &params) const override;
    bool mayDropPending() override;

    void actNovoExecute() override;
    void actAlterarExecute() override;
    void actExcluirExecute() override;
    void actAtualizarExecute() override;
    void actCancelarExecute() override;
    void actGravarExecute() override;

    void fillRecord(bool inserting, const QDateTime &serverTime) override;
    void showSaveError(const std::exception &error) override;
    void afterSave(bool inserted) override;

private:
    void buildPages();
    void qryBoletimAfterScroll();
    void nextBulletin(bool selectCategory);

    Filter m_filter;
    bool m_saving = false;

public:
    QAction *actExportar;
    QAction *actPesquisar;
    vetra::canine_survey::BulletinHeaderPage *TabSheet1;
    vetra::canine_survey::SampleEntryPage *TabSheet2;
};
