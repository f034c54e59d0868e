#pragma once
// The one-screen spraying bulletin: the header of a bulletin of the user's district in the current
// insecticide operation at the top ("Boletim Diário") and its sprayed houses below
// ("Sequência"), one house typed at a time. A new bulletin is saved together with its first
// house, in one transaction: the header numbered per district and operation, the house coded
// with the next letter of the bulletin (20 at most). Enter in the remarks saves the house and
// offers the next one, which starts with the street and spraying data of the house just saved.

#include "spraying/bulletin_parts/BulletinHeaderScreen.h"
#include "spraying/bulletin_parts/SprayedHouseFields.h"

#include <QDate>
#include <memory>

class QComboBox;
class QPushButton;

namespace vetra::spraying {
class CategoryCodeFields;
}
namespace vetra::ui {
class DatasetActions;
class DbGrid;
} // namespace vetra::ui

class TfrmCadastroBorrifacao2 : public vetra::spraying::BulletinHeaderScreen, public vetra::spraying::SprayedHouseFields
{
    Q_OBJECT

public:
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

    QComboBox *cbbCategoria;
    vetra::ui::DbEdit *dbeCodCategoria;
    QPushButton *SpeedButton1;
    QPushButton *SpeedButton2;
    vetra::ui::DbGrid *dbgPrincipal;

protected:
    bool mayDropPending() override;

    void actNovoExecute() override;
    void actAlterarExecute() override;
    void actExcluirExecute() override;
    void actAtualizarExecute() override;
    void actCancelarExecute() override;
    void actGravarExecute() override { saveBulletin(); }

    bool checkRecord() override;
    void fillRecord(bool inserting, const QDateTime &serverTime) override;
    void fillDetail(int detail, bool inserting, const QDateTime &serverTime) override;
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
    void samplesFollowCategory(const QString &text);
    void dbeDataColetaExit();
    // Whether day lies in the operation's period, as the session gives it.
    static bool withinOperation(const QDate &day);
    // The week of the header being saved, worked out again from its date: the date may have
    // changed since its week was found on leaving it (typed over outside the operation, or left
    // while the server was gone). False, the week cleared, when the date has none.
    bool weekOfSavedDate();
    void startItem();
    void updateItemCount();

    vetra::db::Query *m_qrySeguencia = nullptr;
    std::unique_ptr<vetra::db::Query> m_qryInquerito;
    vetra::spraying::CategoryCodeFields *m_category = nullptr;
    vetra::ui::DatasetActions *m_itemActions = nullptr;
    bool m_vMensagemSucesso = false;
    // While a save runs, the header's moves do not reload the houses being saved.
    bool m_saving = false;
};
