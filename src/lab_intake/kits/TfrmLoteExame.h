#pragma once
// "609 - Lote de exame": the exam kit batches (lote_exame) with the districts allowed to use each
// (lote_exame_distrito, saved with the batch in one transaction). A batch that an exam or an older
// sample names cannot be deleted.

#include "framework/ActionListScreen.h"

#include <QDateTime>
#include <QList>
#include <memory>

class QAction;
class QCheckBox;
class QListWidget;

namespace vetra::db {
class Query;
}
namespace vetra::ui {
class DatePicker;
class DbComboBox;
class DbEdit;
class DbGrid;
class DbLookupCombo;
} // namespace vetra::ui

class TfrmLoteExame : public vetra::framework::ActionListScreen
{
    Q_OBJECT

public:
    static constexpr int formTag = 609;

    explicit TfrmLoteExame(QWidget *parent = nullptr);
    ~TfrmLoteExame() override;

    // The district items: "0000 - NEBU CENTRAL / CCZ", then the nine districts.
    static QStringList districtItems();

protected:
    void firstShown() override;
    QWidget *firstField() const override;

    void actNovoExecute() override;
    void actAlterarExecute() override;
    void actExcluirExecute() override;
    void actAtualizarExecute() override;
    void actCancelarExecute() override;
    void actGravarExecute() override;
    bool checkRecord() override;
    void fillRecord(bool inserting, const QDateTime &serverTime) override;
    int keyAttempts() const override { return boundedKeyAttempts; }
    void reopenAfterSave(bool inserted) override;
    void saveFailed() override;

private:
    void actPesquisarExecute();
    void actPrintExecute();
    void qryPrincipalAfterScroll();
    void dtpDataValidadeExit();
    // The picker set to the server's time after a past expiry was told, a time its leaving check
    // lets go.
    void putBack(const QDateTime &now);
    void setDistrictsEnabled(bool on);
    void clearDistricts();
    // The check list into the pending rows of the batch's district list.
    void districtsIntoDetail();
    QDateTime serverNow();

    std::unique_ptr<vetra::db::Query> m_qryMetodo;
    Filter m_loaded;
    QList<bool> m_typedTicks;
    QDateTime m_typedExpiry;
    QDateTime m_putBack;

    vetra::ui::DbEdit *dbeCodigo;
    vetra::ui::DbLookupCombo *cbbMetodo;
    vetra::ui::DbEdit *bdeLote;
    vetra::ui::DatePicker *dtpDataValidade;
    vetra::ui::DbEdit *dbeNumLicenca;
    vetra::ui::DbEdit *dbeFabricante;
    vetra::ui::DbComboBox *DBComboBox1;
    QListWidget *clbDistrito;
    QCheckBox *ckbSelTudo;
    vetra::ui::DbGrid *DBGrid1;
    QAction *actPrint;
    QAction *actPesquisar;
};
