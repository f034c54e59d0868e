#pragma once
// The treated places of a vector-treatment bulletin: block, unit type, larvicide and adulticide,
// the pendency of a place that refused or was closed with its address, the rescue of such an
// address by a later "FR" bulletin, and the blocks the treatment concludes.

#include "larval/bulletin_parts/BulletinPlacesScreen.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace vetra::larval {
class PropertyAddress;
class TreatmentHeader;
}
namespace vetra::larval::treatment {
struct Origin;
struct PlaceSave;
}

class TfrmAtvcmptra : public vetra::larval::BulletinPlacesScreen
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
    vetra::larval::ConcludedBlock concludedKey() const override;
    std::optional<int> findBulletin() override;
    void showBulletin() override;
    void bulletinReady() override;
    int nextSequence() override;
    void handOver() override;

private:
    void edtNridelocExit();
    void cbxCdpenlocExit();
    // Larvicide, adulticide and house number: whole numbers only.
    void wholeNumberExit(QLineEdit *edit);
    // F cannot take adulticide, PF cannot take larvicide.
    void quantitiesByType();
    // The rescue's fields show on a rescue bulletin only.
    void showRescue();
    // The rescue's origin as typed; refused when either number is missing or not one.
    std::optional<vetra::larval::treatment::Origin> typedOrigin();
    // The origin at OK: it must also exist and still be pending.
    std::optional<vetra::larval::treatment::Origin> readyOrigin();
    vetra::larval::treatment::PlaceSave placeSave() const;
    // A mode went through: the address closes; back to the sequence after all modes but insert.
    void placeDone();
    void backToSequence();

    vetra::larval::TreatmentHeader *m_header;
    vetra::larval::PropertyAddress *m_address;
    QComboBox *cbbTpuniloc;
    QLineEdit *edtQtLarLoc;
    QLineEdit *edtQtAduLoc;
    QComboBox *cbxCdpenloc;
    QLabel *lblBolSeq;
    QLineEdit *edtBolResg;
    QLineEdit *edtSeqResg;
};
