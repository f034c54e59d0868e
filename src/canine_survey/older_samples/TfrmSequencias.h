#pragma once
// "030 - Inquérito Canino - Sequências de Coleta": the dog samples of one bulletin of the older
// daily bulletin screen, in the grouped look of the mode-button family (Incluir, Alterar,
// Consultar, Excluir; OK carries the mode out). It proposes the next code (district digit, "A"
// to "N", bulletin number), checks the typed code and the fields the bulletin's situation and
// category require, looks up sector, block, street and the previous sample while they are
// typed, and writes one row of zk740042 per save with the coordinates of the owner's address.
// A deletion goes through the canine cascade (exams, marks, collars, deletion log). Its parts:
// the previous sample (OlderPreviousSample), the owner, address and dog (OlderSampleHousehold),
// the reason a sample was not collected (OlderSampleNotWorked), the centre's own fields
// (OlderSampleCentreFields), and the result group (OlderSampleResults), which only looks its
// values up: no save writes them.

#include "canine_survey/older_samples/OlderPreviousSample.h"
#include "canine_survey/older_samples/OlderSampleBulletin.h"
#include "canine_survey/older_samples/OlderSampleCentreFields.h"
#include "canine_survey/older_samples/OlderSampleHousehold.h"
#include "canine_survey/older_samples/OlderSampleNotWorked.h"
#include "canine_survey/older_samples/OlderSampleResults.h"
#include "canine_survey/records/samples/OlderSamples.h"
#include "framework/HandOver.h"
#include "framework/ModeButtonScreen.h"

#include <QString>
#include <QVariant>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vetra::db {
class Database;
class Query;
}

class TfrmSequencias : public vetra::framework::ModeButtonScreen,
                       public vetra::framework::Receives<vetra::canine_survey::OlderSampleBulletin>
{
    Q_OBJECT

public:
    static constexpr int formNumber = 30;

    explicit TfrmSequencias(QWidget *parent = nullptr);
    ~TfrmSequencias() override;

    void receive(const vetra::canine_survey::OlderSampleBulletin &bulletin) override;

    void btnOkClick();

    // Leaving the fields; their focus events run them.
    void txtCodAmostraExit();
    void txtsetorExit() { m_household->setorExit(); }
    void txtQuartExit() { m_household->quadraExit(); }
    void dblInqueritoExit() { GroupBox4->exit(); }
    void cbbMetodoExit() { grbResultdo->cbbMetodoExit(); }
    void mkeLoteExit() { grbResultdo->mkeLoteExit(); }
    // The small button beside the batch.
    void BitBtn3Click() { grbResultdo->BitBtn3Click(); }

    // The checks before insert, alteration and deletion; false at the first that fails.
    bool ValidaCampos() override;

    QGroupBox *GroupBox1;
    QPushButton *btnIncluir;
    QPushButton *btnAlterar;
    QPushButton *btnConsultar;
    QPushButton *btnExcluir;
    QPushButton *btnSair;

    vetra::canine_survey::OlderPreviousSample *GroupBox4;
    QLineEdit *txtCodAmostDuv;
    QComboBox *dblInquerito;

    QGroupBox *GroupBox3;
    QLineEdit *txtBoletim;
    QLineEdit *txtCodAmostra;
    QLineEdit *txtsetor;
    QLineEdit *txtQuart;
    QPushButton *BitBtn2;
    QLineEdit *txtProprietario;
    QLineEdit *txtCodLograd;
    QLineEdit *txtseqlograd;
    QLineEdit *txttipolograd;
    QLineEdit *txtdesclograd;
    QLineEdit *txtNum;
    QLineEdit *txtApto;
    QLineEdit *txtNomeCao;
    QComboBox *cbbSexo;
    QComboBox *txtmotivrecc;
    QLineEdit *txtOutEspec;
    QComboBox *dbcDistrito;
    QLabel *lblCategoria;
    QComboBox *dbcCategoria;

    vetra::canine_survey::OlderSampleResults *grbResultdo;
    QComboBox *cbbMetodo;
    QLineEdit *mkeLote;
    QPushButton *BitBtn3;
    QComboBox *cbbResultado;
    QComboBox *cbbSegundaColeta;

    QGroupBox *GroupBox6;
    QPushButton *btnOk;
    QPushButton *btnCancelar;
    QPushButton *btnFinalizar;

    QWidget *hiddenGroup;
    QLineEdit *txtNumInca;
    QLineEdit *txtDescInca;

protected:
    void firstShown() override;
    // A mode button opened its mode: where its typing starts.
    void modeOpened(const QString &mode) override;
    // The sample shown, read again by its code as the code's exit reads it.
    void readRowAgain() override;
    void closeEvent(QCloseEvent *event) override;
    void LimpaCampos() override;
    void IncluiRegistro() override;
    void AlteraRegistro() override;
    void ExcluiRegistro() override;

private:
    void buildLayout();
    void declareKeys();
    // Incluir opened: the code proposed (district digit, next letter, bulletin) when the user wants it.
    void startInsert();
    // Sair, or the bulletin done after an insert: the marked fields lose their colour and the
    // screen closes.
    void closeUnmarked(bool bulletinDone);
    // The sample of the typed code into the fields.
    void showSample(vetra::db::Query &row);
    // The sample as typed; an insert leaves out what the centre's combos hide.
    vetra::canine_survey::OlderSampleTyped typed(bool insert) const;

    // The bulletin's number as the screen keeps it (vNumBoletim); empty when none was handed over.
    QString numBoletim() const;
    bool okEditing() const;

    vetra::db::Database &m_db;
    std::unique_ptr<vetra::canine_survey::OlderSampleHousehold> m_household;
    std::unique_ptr<vetra::canine_survey::OlderSampleNotWorked> m_notWorked;
    std::unique_ptr<vetra::canine_survey::OlderSampleCentreFields> m_centre;
    vetra::canine_survey::OlderSampleBulletin m_bulletin;
    bool m_hasBulletin = false;
    bool m_inExit = false;
    // The sample shown as openSample read it (shownAsRead()), while its code is the one shown;
    // empty otherwise: what its change or delete compares.
    vetra::db::AsRead sampleAsRead() const;
    QString m_shownCode;
    // OK's field checks refused: the focus stays where they put it.
    bool m_refused = false;
};
