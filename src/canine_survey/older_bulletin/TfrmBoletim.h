#pragma once
// Screen 029 "029 - Inquérito Canino - Boletim Diário": the older screen for the header of a
// district team's daily bulletin, of the mode-button family. Samples are typed on the older
// sample screen it opens; a situation change (which drops the samples) and a new delivery date
// of a protocolled bulletin (which detaches it from the protocol) are applied with the
// alteration, in its transaction; deleting goes through the canine deletion cascade.

#include "framework/ModeButtonScreen.h"

#include <QStringList>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDBLookUpEdit;

namespace vetra::db {
class Query;
}
namespace vetra::canine_survey {
struct OlderBulletinFields;
}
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

    // The category items of a district user and of the central level.
    static QStringList districtCategories();
    static QStringList centralCategories();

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
    void FormShow();
    void buildLayout();
    TDBLookUpEdit *staffLookup(const QString &name, const QString &codeEdit);
    void setupAreaLookup();

    bool isCentralLevel() const;  // vNridedis is 0
    bool isCentralRegional() const; // vRegional names the central level
    int district() const;          // vNridedis2
    int readInquiry() const;       // vNumInca
    QString chosenCategory() const;

    void modeOpened();
    void actCodCategoriaExecute();
    bool subCodeRegistered(const QString &code);
    // The sub-code of OK: a hidden one is emptied, a shown one must be typed and registered.
    bool subCodeAccepted();
    void btnCancelarClick();
    void btnamostraClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void btnSairClick();
    void openSampleScreen();
    // The header as typed, for the insert and the alteration.
    vetra::canine_survey::OlderBulletinFields typedFields() const;

    void txtDtColetaExit();
    void txtdtentregatesteExit();
    void txtsitboletimcExit();
    void edtCodCategoriaExit();
    void codeExit(QLineEdit *code, TDBLookUpEdit *lookup);

    std::unique_ptr<vetra::db::Query> m_qryAuxuliar;
    QStringList m_materials;
    // Applied with the next alteration (or deletion), in its transaction.
    bool m_deleteSamples = false;
    bool m_detachProtocol = false;
    // Handed to the sample screen.
    QString m_vNumBoletim;
    QString m_vCatBoletim;
    QString m_vSitBoletim;
    QString m_vTipoMat;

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
