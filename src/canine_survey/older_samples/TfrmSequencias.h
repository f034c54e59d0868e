#pragma once
// "030 - Inquérito Canino - Sequências de Coleta": the dog samples of one bulletin of the older
// daily bulletin screen, keyed in by mode buttons (Incluir, Alterar, Consultar, Excluir) and one
// OK button. It proposes the next code (district digit, "A" to "N", bulletin number), checks the
// typed code and the fields the bulletin's situation and category require, looks up sector,
// block, street and the previous sample while they are typed, and writes one row of zk740042
// per save with the coordinates of the owner's address. A deletion goes through the canine
// cascade (exams, marks, collars, deletion log). The result group only looks its values up:
// no save writes them.

#include "canine_survey/older_samples/OlderSampleBulletin.h"
#include "framework/HandOver.h"
#include "platform/ui/Screen.h"

#include <QString>
#include <QVariant>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vetra::db {
class Database;
class Query;
}
namespace vetra::registers {
class StreetViewSearch;
}

class TfrmSequencias : public vetra::ui::Screen,
                       public vetra::framework::Receives<vetra::canine_survey::OlderSampleBulletin>
{
    Q_OBJECT

public:
    static constexpr int formNumber = 30;

    explicit TfrmSequencias(QWidget *parent = nullptr);
    ~TfrmSequencias() override;

    void receive(const vetra::canine_survey::OlderSampleBulletin &bulletin) override;

    // "i" incluir, "a" alterar, "e" excluir, "c" consultar; empty before the first mode.
    QString vModo() const { return m_vModo; }
    const vetra::canine_survey::OlderSampleBulletin &bulletin() const { return m_bulletin; }

    // Mode buttons and the buttons of the sample.
    void btnIncluirClick();
    void btnAlterarClick();
    void btnConsultarClick();
    void btnExcluirClick();
    void btnSairClick();
    void btnOkClick();
    void btnCancelarClick();
    void btnFinalizarClick();

    // Leaving the fields; their focus events run them.
    void txtCodAmostraExit();
    void txtsetorExit();
    void txtQuartExit();
    void dblInqueritoExit();
    void cbbMetodoExit();
    void mkeLoteExit();
    // Enter in the street code and in the street name.
    void txtCodLogradEnter();
    void txtdesclogradEnter();
    // The small buttons beside the block and the batch.
    void BitBtn1Click();
    void BitBtn3Click();

    // The checks before insert, alteration and deletion; false at the first that fails.
    bool ValidaCampos();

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

    QGroupBox *grbResultdo;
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

private:
    void formShow();
    void openMode(const QString &mode);
    void HabilitaCampos();
    void DesabilitaCampos();
    void LimpaCampos();
    void IncluiRegistro();
    void AlteraRegistro();
    void ExcluiRegistro();
    // After an insert: the bulletin is done and the screen closes.
    void closeBulletin();
    // The sample of the typed code into the fields.
    void showSample(vetra::db::Query &row);
    void fillMethods();
    // The coordinates of the typed street code and house number.
    std::pair<QVariant, QVariant> coordinates();
    // The values every save writes, by column, in the order of the alteration.
    struct Values;
    Values typedValues(const QDateTime &serverTime, bool insert);

    // The bulletin's number as the screen keeps it (vNumBoletim); empty when none was handed over.
    QString numBoletim() const;
    bool centralLevel() const;
    bool asksPreviousSample() const;
    bool okEditing() const;
    int resultDistrict() const;
    QString methodId(const QString &item) const;
    void setInfoColour(QWidget *field, bool on);
    // The kit batches of a method for the sample's district, into q.
    void batchQuery(vetra::db::Query &q, const QString &methodItem);
    void openBatches(const QString &methodItem);
    // The streets a search found in a pick list; none: the street-missing box.
    void showStreets(const vetra::registers::StreetViewSearch &search);
    void refreshResults(const QString &methodItem);

    vetra::db::Database &m_db;
    vetra::canine_survey::OlderSampleBulletin m_bulletin;
    bool m_hasBulletin = false;
    QString m_vModo;
    bool m_inExit = false;
};
