#pragma once
// Screen 029 "029 - Inquérito Canino - Boletim Diário": the older screen for the header of a
// district team's daily bulletin, of the mode-button family; its fields are an
// OlderBulletinHeader. Samples are typed on the older sample screen it opens; a situation change
// (which drops the samples) and a new delivery date of a protocolled bulletin (which detaches it
// from the protocol) are applied with the alteration, in its transaction; deleting goes through
// the canine deletion cascade.

#include "framework/ModeButtonScreen.h"

#include <memory>

namespace vetra::canine_survey {
class OlderBulletinHeader;
}

class TfrmBoletim : public vetra::framework::ModeButtonScreen
{
    Q_OBJECT

public:
    static constexpr int formTag = 29;

    explicit TfrmBoletim(QWidget *parent = nullptr);
    ~TfrmBoletim() override;

protected:
    void HabilitaCampos() override;
    void DesabilitaCampos() override;
    void HabilitaBotoes() override;
    void LimpaCampos() override;
    bool ValidaCampos() override;
    void IncluiRegistro() override;
    void AlteraRegistro() override;
    void ExcluiRegistro() override;
    void keyExit() override;
    void selectByKey(vetra::db::Query &query) override;
    void showRecord(vetra::db::Query &query) override;
    void firstShown() override;

private:
    // OK, OK's button and the sample button closed for a bulletin sent to the laboratory.
    void setLocked(bool locked);
    void showModeOpened(const QString &okCaption);
    void openSampleScreen(int number);
    void btnamostraClick();
    void SpeedButton2Click();
    void btnSairClick();

    // The bulletin shown as the key look-up read it (shownAsRead()), while its number is the one
    // shown.
    vetra::db::AsRead bulletinAsRead() const;

    std::unique_ptr<vetra::db::Query> m_qryAuxuliar;
    vetra::canine_survey::OlderBulletinHeader *m_header;
    QString m_shownNumber;
};
