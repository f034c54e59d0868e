#pragma once
// "ZK740105   -   Pesquisa - Atividade de Campo ": the inspected properties of a survey bulletin
// in the order visited, numbered within the bulletin, and the blocks the team concluded
// (recorded, or reopened on request).

#include "framework/ModeButtonScreen.h"
#include "larval/survey/SurveyHeader.h"

class TfrmAtvcmppsc : public vetra::framework::ModeButtonScreen
{
    Q_OBJECT

public:
    static constexpr int formTag = 25;

    explicit TfrmAtvcmppsc(QWidget *parent = nullptr);

protected:
    void firstShown() override;
    void HabilitaCampos() override;
    void LimpaCampos() override;
    bool ValidaCampos() override;
    void IncluiRegistro() override;
    void AlteraRegistro() override;
    void ExcluiRegistro() override;
    void ConsultaRegistro() override;
    void keyExit() override;
    void selectByKey(vetra::db::Query &query) override;
    void showRecord(vetra::db::Query &query) override;

private:
    void sequenceExit();
    void blockExit();
    void proposeSequence();
    // After a mode's action went through: the block concluded when so answered, the next
    // sequence, the hand-over, the fields cleared.
    void afterDone();
    vetra::larval::ConcludedBlockKey blockKey() const;
    vetra::larval::SurveyProperty typedProperty() const;
    int bulletinNumber() const;
    bool concludes() const;

    vetra::larval::SurveyHeader m_header;
    QLineEdit *edtNridequa;
    QComboBox *cbbTpuniamo;
    QLineEdit *edtNrideamo;
    QComboBox *cbbtpexiamo;
    QComboBox *cbbConcluiu;
    QPushButton *bitLaborat;

    QString m_lastBulletin;
    QString m_lastBlock;
    bool m_invalidBlock = false;
};
