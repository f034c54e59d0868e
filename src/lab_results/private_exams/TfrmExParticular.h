#pragma once
// "036 - Exame Particular": exams of the current canine inquiry that a dog's owner had done by a
// private laboratory, with the owner's address, the exam's readings and the dog's euthanasia.
// The final result follows from the ELISA and RIFI buttons (privateExamResult) except for the
// exam types that take a typed one; the buttons show the readings of the record shown. The list
// opens on the inquiry's pending exams (no euthanasia date); Novo, Cancelar, Atualizar and
// Excluir list them all, a search what it found.

#include "framework/ActionListScreen.h"
#include "registers/records/streets/StreetHandBack.h"

#include <QString>
#include <memory>
#include <utility>

class QAbstractButton;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TfrmLocalizaLogradouro;


namespace vetra::ui {
class DbComboBox;
class DbEdit;
class DbGrid;
class DbLookupCombo;
} // namespace vetra::ui

class TfrmExParticular : public vetra::framework::ActionListScreen
{
    Q_OBJECT

public:
    static constexpr int formTag = 36;

    explicit TfrmExParticular(QWidget *parent = nullptr);
    ~TfrmExParticular() override;

    // Every exam of the inquiry.
    void reopenAll();
    // From now on the list holds every exam of the inquiry, by code (a search's rows among them).
    void listAll();

    vetra::db::Query &qryPendencias() { return *m_qryPendencias; }

    void actLocalizarExecute();
    void actLabParticularExecute();
    void actAtualizaPendenciasExecute();
    void actCalculaResultadoExecute();
    void btbLocalizaLogrClick();
    void dbeQuadraExit();
    void dbeCEPExit();
    void dbeLogradouroExit();

protected:
    QWidget *firstField() const override;
    void rowConditions(QStringList &conditions, QVariantMap &params) const override;
    void actNovoExecute() override;
    void actAtualizarExecute() override;
    void actCancelarExecute() override;
    void actExcluirExecute() override;
    void actGravarExecute() override;
    bool checkRecord() override;
    void fillRecord(bool inserting, const QDateTime &serverTime) override;
    qint64 newKey() override;
    QVariantList numberingScope() override;
    int keyAttempts() const override { return boundedKeyAttempts; }
    void afterSave(bool inserted) override;

private:
    // The ELISA and RIFI buttons show the readings the record holds.
    void showReadings();
    void clearGroup(QRadioButton *a, QRadioButton *b, QRadioButton *c);
    bool anyReadingChecked() const;
    void dbeResultAmostraEnter();
    // A record column and the value of the picked street it takes.
    using StreetValue = std::pair<QString, QString vetra::registers::StreetHandBack::*>;
    // Shows the street picker; then, while the record is edited, copies the values named in `copy`
    // of the street it hands back (nothing when its list was empty).
    void pickStreet(TfrmLocalizaLogradouro &picker, const QList<StreetValue> &copy);
    // Type, name and neighbourhood.
    static QList<StreetValue> streetWithoutPostalCode();
    void setValue(const QString &column, const QVariant &value);

    std::unique_ptr<vetra::db::Query> m_qryPendencias;
    std::unique_ptr<vetra::db::Query> m_qryDistrito;
    std::unique_ptr<vetra::db::Query> m_qryLabParticular;
    std::unique_ptr<vetra::db::Query> m_qryArea;
    std::unique_ptr<vetra::db::Query> m_qryTipoLogradouro;

    // The list shows only the pending exams (as the screen opens) or every exam of the inquiry.
    bool m_onlyPending = true;
    // The codes of the last computation.
    QString m_elisa;
    QString m_rifi;
    QString m_final;

    vetra::ui::DbEdit *dbeCod;
    vetra::ui::DbEdit *dbeNome;
    vetra::ui::DbLookupCombo *dblDistritos;
    vetra::ui::DbEdit *dbeNomeCao;
    vetra::ui::DbEdit *dbeCodAreaCTM;
    vetra::ui::DbLookupCombo *dblDescricaoArea;
    vetra::ui::DbEdit *dbeQuadra;
    vetra::ui::DbEdit *dbeCEP;
    vetra::ui::DbLookupCombo *dblTipoLogr;
    vetra::ui::DbEdit *dbeLogradouro;
    QPushButton *btbLocalizaLogr;
    vetra::ui::DbEdit *dbeNumLogr;
    vetra::ui::DbEdit *dbeComplemento;
    vetra::ui::DbEdit *dbeBairro;
    vetra::ui::DbLookupCombo *dblLabParticular;
    QPushButton *bmpLabParticular;
    vetra::ui::DbEdit *dbeDataColeta;
    vetra::ui::DbComboBox *dbcMaterialColetado;
    vetra::ui::DbComboBox *DBCTipoExame;
    QGroupBox *GroupBox4;
    QRadioButton *rdbElisaReag;
    QRadioButton *rdbElisaInd;
    QRadioButton *rdbElisaNaoReag;
    vetra::ui::DbEdit *dbeNumKitElisa;
    QGroupBox *GroupBox5;
    QRadioButton *rdbRifiReag;
    QRadioButton *rdbRifiInd;
    QRadioButton *rdbRifiNaoReag;
    vetra::ui::DbEdit *dbeNumKitRifi;
    vetra::ui::DbEdit *dbeResultAmostra;
    vetra::ui::DbEdit *dbeDtEntradaCCZ;
    vetra::ui::DbEdit *dbeDtEutanasia;
    vetra::ui::DbComboBox *dbcEntidadeEutanasia;
    QLabel *lblDistrito;
    vetra::ui::DbGrid *dbgPendencias;
};
