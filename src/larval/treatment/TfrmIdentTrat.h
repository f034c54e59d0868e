#pragma once
// The headers of the daily bulletins of the current vector treatment: numbering, change, delete
// and consult, and the hand-over of the bulletin in progress to the treated-places screen.

#include "framework/ModeButtonScreen.h"

namespace vetra::larval {
class TreatmentHeader;
}
namespace vetra::larval::treatment {
struct Header;
}

class TfrmIdentTrat : public vetra::framework::ModeButtonScreen
{
    Q_OBJECT

public:
    static constexpr int formTag = 27;
    explicit TfrmIdentTrat(QWidget *parent = nullptr);

protected:
    void HabilitaCampos() override;
    void LimpaCampos() override;
    bool ValidaCampos() override;
    void IncluiRegistro() override;
    void AlteraRegistro() override;
    void ExcluiRegistro() override;
    void ConsultaRegistro() override;
    void keyExit() override;
    void showRecord(vetra::db::Query &query) override;

private:
    void mseDtreaattExit();
    // The week of the date typed, into the week fields; false, told with the focus in the date,
    // when the date is none, outside the campaign or of no week.
    bool dateWeek();
    void bitAtivCampoClick();
    // The bulletin in progress for the treated-places screen.
    void handOver();
    // The header as the fields hold it; throws ConversionError when a number is not one.
    vetra::larval::treatment::Header header() const;

    vetra::larval::TreatmentHeader *m_header;
    QPushButton *bitAtivCampo;
};
