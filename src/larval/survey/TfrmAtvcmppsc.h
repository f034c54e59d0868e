#pragma once
// "ZK740105   -   Pesquisa - Atividade de Campo ": the inspected properties of a survey bulletin
// in the order visited, numbered within the bulletin, and the blocks the team concluded
// (recorded, or reopened on request).

#include "larval/bulletin_parts/BulletinPlacesScreen.h"
#include "larval/survey/SurveyHeader.h"

class TfrmAtvcmppsc : public vetra::larval::BulletinPlacesScreen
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
    vetra::larval::ConcludedBlock concludedKey() const override;
    std::optional<int> findBulletin() override;
    void showBulletin() override;
    int nextSequence() override;
    void handOver() override;

private:
    void sequenceExit();
    // The place shown, read again by its sequence as leaving the sequence reads it.
    void readRowAgain() override { sequenceExit(); }
    // The property and, when so answered, its block's conclusion, in one transaction.
    void save(const std::function<void(vetra::db::Database &)> &write);
    vetra::larval::SurveyProperty typedProperty() const;
    int bulletinNumber() const;

    vetra::larval::SurveyHeader m_header;
    QComboBox *cbbTpuniamo;
    QComboBox *cbbtpexiamo;
    QPushButton *bitLaborat;
    std::optional<vetra::larval::SurveyBulletin> m_found;
};
