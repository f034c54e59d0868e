#pragma once
// Screen 029 "029 - Inquérito Canino - Boletim Diário": the older screen for the header of a
// district team's daily bulletin, of the mode-button family. Samples are typed on the older
// sample screen it opens; a situation change (which drops the samples) and a new delivery date
// of a protocolled bulletin (which detaches it from the protocol) are applied with the
// alteration, in its transaction; deleting goes through the canine deletion cascade.

#include "canine_survey/records/bulletin/BulletinKey.h"
#include "framework/ModeButtonScreen.h"

#include <QList>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDBLookUpEdit;

namespace vetra::canine_survey {
class CategoryChoice;
struct OlderBulletinFields;
} // namespace vetra::canine_survey
namespace vetra::ui {
class DateEdit;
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
    void firstShown() override { FormShow(); }

private:
    void buildLayout();
    void FormShow();
    // The typed number under the inquiry of that session value (the screen reads, writes and
    // deletes under three of them).
    vetra::canine_survey::BulletinKey keyOf(const QString &inquiry) const;
    // OK, OK's button and the sample button closed for a bulletin sent to the laboratory.
    void setLocked(bool locked);

    void showModeOpened(const QString &okCaption);
    void actCodCategoriaExecute();
    void btnCancelarClick() { actCodCategoriaExecute(); }
    // The typed sub-code is asked for when empty and must be registered for the category.
    bool subCodeChecked();
    // The sub-code (a hidden one emptied) and the header's checks, before a save.
    bool readyToSave();
    vetra::canine_survey::OlderBulletinFields typedFields() const;
    void openSampleScreen(int number);
    void btnamostraClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void btnSairClick();

    void txtDtColetaExit();
    void txtdtentregatesteExit();
    void txtsitboletimcExit();
    void edtCodCategoriaExit();

    std::unique_ptr<vetra::db::Query> m_qryAuxuliar;
    // Applied with the next alteration (or deletion), in its transaction.
    bool m_deleteSamples = false;
    bool m_detachProtocol = false;
    // The material handed to the sample screen.
    QString m_vTipoMat;
    std::unique_ptr<vetra::canine_survey::CategoryChoice> m_category;

    // A code edit, the name look-up it fills and the bulletin's column both show.
    struct CodedName
    {
        QLineEdit *code;
        TDBLookUpEdit *name;
        const char *column;
    };
    QList<CodedName> m_codedNames;

    QLineEdit *txtBoletim;
    QLineEdit *txtArea;
    TDBLookUpEdit *txtdescarea;
    QComboBox *txtsitboletimc;
    vetra::ui::DateEdit *txtDtColeta;
    vetra::ui::DateEdit *txtdtentrega;
    QLineEdit *txtAgSanit1;
    TDBLookUpEdit *txtdescagsanit1;
    QLineEdit *txtAgSanit2;
    TDBLookUpEdit *txtdescagsanit2;
    QLineEdit *txtAgSanit3;
    TDBLookUpEdit *txtdescagsanit3;
    QLineEdit *txtSemEpi;
    QComboBox *txtcategoriac;
    QLabel *lblCodCategoria;
    QLineEdit *edtCodCategoria;
    QLineEdit *txtSup;
    TDBLookUpEdit *txtsupdesc;
    QComboBox *txtmatcoletac;
    QPushButton *btnamostra;
    QPushButton *SpeedButton1;
    QPushButton *SpeedButton2;
};
