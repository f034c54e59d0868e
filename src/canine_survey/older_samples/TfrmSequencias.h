#pragma once
// "030 - Inquérito Canino - Sequências de Coleta": the dog samples of one bulletin of the older
// daily bulletin screen, in the grouped look of the mode-button family (Incluir, Alterar,
// Consultar, Excluir; OK carries the mode out). It proposes the next code (district digit, "A"
// to "N", bulletin number), checks the typed code and the fields the bulletin's situation and
// category require, looks up sector, block, street and the previous sample while they are
// typed, and writes one row of zk740042 per save with the coordinates of the owner's address.
// A deletion goes through the canine cascade (exams, marks, collars, deletion log). The result
// group (OlderSampleResults) only looks its values up: no save writes them.

#include "canine_survey/older_samples/OlderSampleAddress.h"
#include "canine_survey/older_samples/OlderSampleBulletin.h"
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

    void btnIncluirClick();
    void btnSairClick();
    void btnOkClick();

    // Leaving the fields; their focus events run them.
    void txtCodAmostraExit();
    void txtsetorExit() { m_address->setorExit(); }
    void txtQuartExit() { m_address->quadraExit(); }
    void dblInqueritoExit();
    void cbbMetodoExit() { m_results->cbbMetodoExit(); }
    void mkeLoteExit() { m_results->mkeLoteExit(); }
    // The small button beside the batch.
    void BitBtn3Click() { m_results->BitBtn3Click(); }

    // The checks before insert, alteration and deletion; false at the first that fails.
    bool ValidaCampos() override;

    QGroupBox *GroupBox1;
    QPushButton *btnIncluir;
    QPushButton *btnAlterar;
    QPushButton *btnConsultar;
    QPushButton *btnExcluir;
    QPushButton *btnSair;

    QGroupBox *GroupBox4;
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
    void closeEvent(QCloseEvent *event) override;
    void LimpaCampos() override;
    void IncluiRegistro() override;
    void AlteraRegistro() override;
    void ExcluiRegistro() override;

private:
    void buildLayout();
    void declareKeys();
    void formShow();
    // A mode button: the mode opens and the focus goes to where its typing starts.
    void openMode(const QString &mode);
    void closeMode();
    // After an insert, and on Sair: the highlighted fields lose their colour.
    void uncolour();
    // After an insert: the bulletin is done and the screen closes.
    void closeBulletin();
    // The sample of the typed code into the fields.
    void showSample(vetra::db::Query &row);
    // A row's address and dog, as the sample and the previous sample both give them.
    void showAddressAndDog(vetra::db::Query &row);
    // The sample as typed; an insert leaves out what the centre's combos hide.
    vetra::canine_survey::OlderSampleTyped typed(bool insert) const;

    // The bulletin's number as the screen keeps it (vNumBoletim); empty when none was handed over.
    QString numBoletim() const;
    bool asksPreviousSample() const;
    bool okEditing() const;
    void setInfoColour(QWidget *field, bool on);

    vetra::db::Database &m_db;
    std::unique_ptr<vetra::canine_survey::OlderSampleAddress> m_address;
    vetra::canine_survey::OlderSampleResults *m_results;
    vetra::canine_survey::OlderSampleBulletin m_bulletin;
    bool m_hasBulletin = false;
    bool m_inExit = false;
};
