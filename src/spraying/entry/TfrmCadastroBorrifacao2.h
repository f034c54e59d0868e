#pragma once
// The one-screen spraying bulletin: the header of a bulletin of the user's district in the current
// insecticide operation at the top ("Boletim Diário") and its sprayed houses below
// ("Sequência"), one house typed at a time. A new bulletin is saved together with its first
// house, in one transaction: the header numbered per district and operation, the house coded
// with the next letter of the bulletin (20 at most). Enter in the remarks saves the house and
// offers the next one, which starts with the street and spraying data of the house just saved.

#include "framework/MasterDetailScreen.h"

#include <QColor>
#include <memory>

class QAction;
class QComboBox;
class QPushButton;
class QToolBar;

namespace vetra::db {
class Query;
}
namespace vetra::ui {
class DatasetActions;
class DbComboBox;
class DbEdit;
class DbGrid;
class DbLookupCombo;
} // namespace vetra::ui

class TfrmCadastroBorrifacao2 : public vetra::framework::MasterDetailScreen
{
    Q_OBJECT

public:
    // The in-use and idle looks of the fields; the checks read them.
    static const QColor inUseColour;
    static const QColor idleColour;
    static bool hasInUseLook(const QWidget *field);

    explicit TfrmCadastroBorrifacao2(QWidget *parent = nullptr);
    ~TfrmCadastroBorrifacao2() override;

    vetra::db::Query &qryBoletim() { return qryPrincipal(); }
    vetra::db::Query &qrySeguencia() { return *m_qrySeguencia; }
    // Shows bulletin numbole of the district in the operation with its houses (the search's OK).
    void showBulletin(int numbole);
    // The category chosen, as the list shows it.
    QString categoryText() const;
    // Whether the next save shows its success message (false: it does).
    bool successShown() const { return m_vMensagemSucesso; }

    // Item section.
    void actAppend_SeguenciaExecute();
    void actEdit_SeguenciaExecute();
    void actDelete_SeguenciaExecute();
    void actCancel_SeguenciaExecute();
    // Enter in the remarks: save the house and offer the next one.
    void dbeObsEnter();
    // Enter in the street code and in the street name; the street search button.
    void dbeCodLogradEnter();
    void dbeDescLogradEnter();
    void SpeedButton2Click();

    // Header fields.
    vetra::ui::DbEdit *dbeCodBoletim;
    vetra::ui::DbEdit *dbeCodArea;
    vetra::ui::DbLookupCombo *dbeDescricaoArea;
    vetra::ui::DbEdit *dbeAgSanitario;
    vetra::ui::DbLookupCombo *dblDescAgSanitario;
    vetra::ui::DbEdit *dbeDataColeta;
    vetra::ui::DbEdit *dbeSemEpi;
    vetra::ui::DbEdit *dbeCodSupervisor;
    vetra::ui::DbLookupCombo *dblDescSupervisor;
    QComboBox *cbbCategoria;
    vetra::ui::DbEdit *dbeCodCategoria;
    QPushButton *SpeedButton1;

    // Item fields.
    vetra::ui::DbEdit *dbeSeguencia;
    vetra::ui::DbEdit *dbeProprietario;
    QComboBox *cbbSituacao;
    vetra::ui::DbEdit *dbeCarga;
    vetra::ui::DbComboBox *dbcProdUtil;
    QComboBox *cbbUnidadeBorrifada;
    QComboBox *cbbMotivo;
    vetra::ui::DbEdit *dbeQuarteirao;
    vetra::ui::DbEdit *dbeCodLograd;
    vetra::ui::DbEdit *dbeSelLograd;
    vetra::ui::DbEdit *dbeTipoLograd;
    vetra::ui::DbEdit *dbeDescLograd;
    QPushButton *SpeedButton2;
    vetra::ui::DbEdit *dbeNumLograd;
    vetra::ui::DbEdit *dbeComplemento;
    vetra::ui::DbEdit *dbeCodAmostraInq;
    vetra::ui::DbLookupCombo *dblDescInq;
    vetra::ui::DbEdit *dbeObs;
    vetra::ui::DbGrid *dbgPrincipal;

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
    void fillDetail(int detail, bool inserting, const QDateTime &serverTime) override;
    qint64 newKey() override;
    QVariantList numberingScope() override;
    void showSaveError(const std::exception &error) override;
    void afterSave(bool inserted) override;
    void reopenAfterSave(bool inserted) override;

private:
    bool checkItem();
    // The save of step "Gravar"; true when it committed.
    bool saveBulletin();
    void openItems(const QString &current = {});
    void qryBoletimAfterScroll();
    void qrySeguenciaAfterScroll();
    void cbbCategoriaChange();
    void cbbSituacaoChange();
    void dbeDataColetaExit();
    void dbeQuarteiraoExit();
    void dbeCargaExit();
    void sampleExit();
    void clearLists();
    bool headerEditing() const;
    bool itemEditing() const;
    // Writes value into the item's column while the item is edited or inserted.
    void setItemColumn(const QString &column, const QVariant &value);
    void startItem();
    // The street list over search; the chosen street goes into the house.
    void openStreetList(const QString &caption, const QString &name);
    void takeStreet(const QVariant &code, const QVariant &sequence, const QString &type, const QString &name);
    void updateItemCount();
    int district() const;
    int operation() const;

    void actPesquisarExecute();
    void actInformationExecute();
    void actAjudaExecute();
    void printExecute();
    void SpeedButton1Click();

    vetra::db::Query *m_qrySeguencia = nullptr;
    std::unique_ptr<vetra::db::Query> m_qryArea;
    std::unique_ptr<vetra::db::Query> m_qryAgente;
    std::unique_ptr<vetra::db::Query> m_qryInquerito;
    vetra::ui::DatasetActions *m_itemActions = nullptr;
    QToolBar *ToolBar2 = nullptr;
    bool m_vMensagemSucesso = false;
    bool m_saveInserting = false;
    // While a save runs, the header's moves do not reload the houses being saved.
    bool m_saving = false;
};
