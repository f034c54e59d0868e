#pragma once
// "030 - Atividade de campo leishmaniose.": the daily field bulletin of a district team (the header
// page "&Boletim diário", one row of zk740041) and its dog samples (the page "&Atividade de
// campo", SampleEntryPage). The header never shows another district's bulletins nor another
// inquiry's; it opens empty, and bulletins come in through Atualizar, Pesquisar or Novo.

#include "canine_survey/bulletin/SampleEntryPage.h"
#include "canine_survey/bulletin_parts/HeaderLookups.h"
#include "canine_survey/records/bulletin/BulletinKey.h"
#include "framework/MasterDetailScreen.h"

#include <QString>
#include <QStringList>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QToolButton;
class QPushButton;

namespace vetra::canine_survey {
class CategoryChoice;
}
namespace vetra::ui {
class DbEdit;
class DbLookupCombo;
} // namespace vetra::ui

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
    vetra::canine_survey::BulletinHeader header();

    void actPesquisarExecute();
    void SpeedButton2Click();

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
    void buildLayout();
    void openLists();

    // The row's category chosen in the list, its field rules, its samples.
    void qryBoletimAfterScroll();
    void controleCodCategoria();
    void stateChanged();

    void dbeBoletimExit();
    void dbeDataColetaExit();
    void dbeDataEntregaExit();
    void dbeCodCategoriaExit();
    bool codeRegistered();
    // A typed date that does not convert: "Data invalida!" and the focus back; false then.
    bool typedDateValid(vetra::ui::DbEdit *edit);
    // The collection date against the delivery date, after a delivery date was left.
    void checkDeliveryPeriod();

    bool checkHeader();
    void nextBulletin(bool selectCategory);

    bool isCentral() const;
    int userDistrict() const;
    int inquiry() const;
    // The shown bulletin's key as stored; numboletim 0 when the row is new or there is none.
    vetra::canine_survey::BulletinKey storedKey() const;

    vetra::canine_survey::HeaderLists m_lists;
    std::unique_ptr<vetra::canine_survey::CategoryChoice> m_category;
    Filter m_filter;
    bool m_saving = false;
    // The delivery date changed on a protocolled bulletin and the user chose to drop the protocol:
    // done with the save of the new date.
    bool m_detachProtocol = false;

public:
    QAction *actExportar;
    QAction *actPesquisar;
    QWidget *TabSheet1;
    vetra::canine_survey::SampleEntryPage *TabSheet2;
    vetra::ui::DbEdit *dbeBoletim;
    vetra::ui::DbEdit *dbeCodArea;
    vetra::ui::DbLookupCombo *dblDesc_area;
    QComboBox *cbbCategoria;
    QLabel *lblCodCategoria;
    vetra::ui::DbEdit *dbeCodCategoria;
    vetra::ui::DbLookupCombo *dblMeterialColetado;
    QLabel *lblDataColeta;
    vetra::ui::DbEdit *dbeDataColeta;
    vetra::ui::DbEdit *dbeDataEntrega;
    vetra::ui::DbEdit *dbeSemanaEpidemiologica;
    vetra::ui::DbEdit *dbeCodACE1;
    vetra::ui::DbLookupCombo *dblNome_ACE1;
    vetra::ui::DbEdit *dbeCodACE2;
    vetra::ui::DbLookupCombo *dblNome_ACE2;
    vetra::ui::DbEdit *dbeCodACE3;
    vetra::ui::DbLookupCombo *dblNome_ACE3;
    QToolButton *SpeedButton2;
    vetra::ui::DbEdit *dbeCod_Encarregado;
    vetra::ui::DbLookupCombo *dblNome_encarregado;
    QComboBox *cbbSitBoletim;
    QPushButton *bmpGravarBoletimDiario;
};
