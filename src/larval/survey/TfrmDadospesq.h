#pragma once
// "ZK740100   -   Identificação da Pesquisa": the daily bulletin headers of the current larval
// survey. Numbers a new bulletin, changes, deletes or shows one, and hands the bulletin in
// progress to the inspected-properties screen ("Ativ. Campo").

#include "framework/ModeButtonScreen.h"
#include "larval/survey/SurveyHeader.h"

class TfrmDadospesq : public vetra::framework::ModeButtonScreen
{
    Q_OBJECT

public:
    static constexpr int formTag = 24;

    explicit TfrmDadospesq(QWidget *parent = nullptr);

protected:
    void firstShown() override;
    void HabilitaCampos() override;
    void LimpaCampos() override;
    bool ValidaCampos() override;
    void IncluiRegistro() override;
    void AlteraRegistro() override;
    void ExcluiRegistro() override;
    void keyExit() override;

private:
    void atualizar();
    void dateExit();
    // The week of the date typed, into the week fields; false, told with the focus in the date,
    // when the date is none, outside the campaign or of no week.
    bool dateWeek();
    // The typed header as a row; throws vetra::ui::ConversionError on a field that is no number.
    vetra::larval::SurveyBulletin typedBulletin(int number) const;
    void focusStart();

    vetra::larval::SurveyHeader m_header;
    QPushButton *bitAtivCampo;
};
