#pragma once
// The treated places of a vector-treatment bulletin: block, unit type, larvicide and adulticide,
// the pendency of a place that refused or was closed with its address, the rescue of such an
// address by a later "FR" bulletin, and the blocks the treatment concludes.

#include "framework/ModeButtonScreen.h"

class QComboBox;
class QLabel;
class QLineEdit;
class TDBLookUpEdit;

namespace vetra::ui {
class DateEdit;
}
namespace vetra::larval::treatment {
struct PlaceSave;
}
namespace vetra::larval {
class CityStreetLookup;
struct ConcludedBlock;
}

class TfrmAtvcmptra : public vetra::framework::ModeButtonScreen
{
    Q_OBJECT

public:
    static constexpr int formTag = 28;
    explicit TfrmAtvcmptra(QWidget *parent = nullptr);

protected:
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
    void edtNridelocExit();
    void edtCdquactmExit();
    void cbxCdpenlocExit();
    void cbbConcluiuExit();
    void edtSeqResgExit();
    // Larvicide, adulticide and house number: whole numbers only.
    void wholeNumberExit(QLineEdit *edit);
    // F cannot take adulticide, PF cannot take larvicide.
    void quantitiesByType();
    void setAddressEnabled(bool enabled);
    void clearAddress();
    bool isRescue() const;
    int treatment() const;
    int bulletin() const;
    QVariant districtCode() const;
    vetra::larval::ConcludedBlock concludedKey() const;
    vetra::larval::treatment::PlaceSave placeSave() const;
    // The rescue's origin at OK: it must exist and still be pending.
    bool originReady();
    void proposeNextPlace();
    // What follows a mode that went through.
    void afterMode();
    void handOver();

    QLineEdit *edtNridetra;
    QLineEdit *edtDsidetra;
    QLineEdit *edtnrideatt;
    QComboBox *cbxNridedis;
    QComboBox *cbbTpidetra;
    QLineEdit *edtNrideaab;
    QLineEdit *dleDsideaab;
    QLineEdit *edtCdauxsan;
    QLineEdit *dleDsauxsan;
    QLineEdit *edtNridetur;
    QLineEdit *edtCdsupatt;
    QLineEdit *dleNmsupsan;
    vetra::ui::DateEdit *mseDtreaatt;
    QLineEdit *edtNridesep;
    QLineEdit *edtDsidesep;
    QLineEdit *edtNrideloc;
    QLineEdit *edtCdquactm;
    QComboBox *cbbTpuniloc;
    QLineEdit *edtQtLarLoc;
    QLineEdit *edtQtAduLoc;
    QComboBox *cbxCdpenloc;
    QComboBox *cbbConcluiu;
    QLabel *lblBolSeq;
    QLineEdit *edtBolResg;
    QLineEdit *edtSeqResg;
    QLineEdit *edtNridelog;
    TDBLookUpEdit *dleDsIdelog;
    QLineEdit *edtNrendent;
    QLineEdit *edtDscoment;
    QPushButton *bitLograd;

    QString m_lastBulletin;
    QString m_lastBlock;
    bool m_invalidBlock = false;
    vetra::larval::CityStreetLookup *m_streets = nullptr;
};
