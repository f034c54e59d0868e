#pragma once
// The treated places of a vector-treatment bulletin: block, unit type, larvicide and adulticide,
// the pendency of a place that refused or was closed with its address, the rescue of such an
// address by a later "FR" bulletin, and the blocks the treatment concludes.

#include "larval/bulletin_parts/BulletinPlacesScreen.h"

class QComboBox;

namespace vetra::larval {
class InsecticideQuantities;
class PropertyAddress;
class RescueOrigin;
class TreatmentHeader;
}
namespace vetra::larval::treatment {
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
    // The place shown, read again by its number as leaving the number reads it.
    void readRowAgain() override;
    void cbxCdpenlocExit();
    // While typing, the quantities the bulletin's type takes are open.
    void quantitiesByType();
    vetra::larval::treatment::PlaceSave placeSave() const;
    // A mode went through: the address closes; back to the sequence after all modes but insert.
    void placeDone();
    void backToSequence();

    vetra::larval::TreatmentHeader *m_header;
    vetra::larval::PropertyAddress *m_address;
    vetra::larval::InsecticideQuantities *m_quantities;
    vetra::larval::RescueOrigin *m_origin;
    QComboBox *cbbTpuniloc;
    QComboBox *cbxCdpenloc;
    // The place's address as it was read (nothing: it had none); the place itself is
    // shownAsRead().
    std::optional<vetra::db::AsRead> m_addressShown;
};
