#pragma once
// "506 - Boletim de Campo": the headers of the spraying bulletins (zk740051) of the user's
// district in the current insecticide operation, with the sprayed houses of the header on screen
// in a grid under it. Inserts (numbered per district and operation), alters and deletes headers
// (a header with its houses, in one transaction), finds a bulletin by number, prints the
// bulletin report and opens the sprayed-house editor on a saved header.

#include "framework/MasterDetailScreen.h"

#include <QDateTime>
#include <memory>

class QAction;

namespace vetra::db {
class Query;
}
namespace vetra::ui {
class DbComboBox;
class DbEdit;
class DbGrid;
class DbLookupCombo;
} // namespace vetra::ui

class TfrmBorrifaCabecalho : public vetra::framework::MasterDetailScreen
{
    Q_OBJECT

public:
    static constexpr int formTag = 506;

    explicit TfrmBorrifaCabecalho(QWidget *parent = nullptr);
    ~TfrmBorrifaCabecalho() override;

    // The sprayed houses of the header on screen, with the calculated columns.
    vetra::db::Query &qryItens() { return *m_qryItens; }

    // The search dialog's "Localizar": loads the bulletin of that number as typed; false with
    // "Registro não encontrado!" when there is none (or the text is no number).
    bool locateBulletin(const QString &typed);

protected:
    QWidget *firstField() const override;
    void rowConditions(QStringList &conditions, QVariantMap &params) const override;
    bool mayDropPending() override;

    void actNovoExecute() override;
    void actAlterarExecute() override;
    void actExcluirExecute() override;
    void actAtualizarExecute() override;
    void actCancelarExecute() override;
    void actGravarExecute() override;

    bool checkRecord() override;
    void fillRecord(bool inserting, const QDateTime &serverTime) override;
    qint64 newKey() override;
    QVariantList numberingScope() override;
    int keyAttempts() const override { return boundedKeyAttempts; }
    void showSaveError(const std::exception &error) override;
    void afterSave(bool inserted) override;
    void reopenAfterSave(bool inserted) override;

private:
    void actPrintExecute();
    void actPesquisarExecute();
    void actInformationExecute();
    void actItensboletimExecute();

    // Reopens the items of the current header (ordered by orderBy), or none.
    void openItems(const QString &orderBy = QStringLiteral("zk740052.seqbole"));
    void openItemsEmpty();
    void qryCabecalhoAfterScroll();
    void itemTitleClicked(const QString &field);
    void dbeDataColetaEnter();
    void dbeDataColetaExit();
    void buscaSemana();
    void incidentChanged();
    bool hasStoredHeader() const;
    int district() const;
    int operation() const;

    std::unique_ptr<vetra::db::Query> m_qryItens;
    std::unique_ptr<vetra::db::Query> m_qryArea;
    std::unique_ptr<vetra::db::Query> m_qryAgente;
    Filter m_loaded;
    bool m_exibeMensagem = true;
    bool m_saveInserting = false;

    vetra::ui::DbEdit *dbeCodBoletim;
    vetra::ui::DbEdit *dbeCodArea;
    vetra::ui::DbLookupCombo *dbeDescricaoArea;
    vetra::ui::DbEdit *dbeAgSanitario;
    vetra::ui::DbLookupCombo *dblDescAgSanitario;
    vetra::ui::DbEdit *dbeDataColeta;
    vetra::ui::DbEdit *dbeSemEpi;
    vetra::ui::DbEdit *dbeCodSupervisor;
    vetra::ui::DbLookupCombo *dblDescSupervisor;
    vetra::ui::DbComboBox *dblCategoria;
    vetra::ui::DbComboBox *dblIntercorrencia;
    vetra::ui::DbEdit *dbeOutrasIntercorrencias;
    vetra::ui::DbGrid *dbgPrincipal;
    QAction *actPrint;
    QAction *actPesquisar;
    QAction *actInformation;
    QAction *actAjuda;
    QAction *actItensboletim;
};
