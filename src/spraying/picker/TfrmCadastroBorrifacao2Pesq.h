#pragma once
// "Pesquisa": the sprayed houses of the district's bulletins in the current operation, found by
// bulletin number, block, part of the owner's name or part of the street name (with the house
// number). "&OK" hands the chosen house's bulletin number back to the bulletin screen.

#include "framework/HandOver.h"
#include "framework/SearchScreen.h"

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vetra::spraying {
// Where the search hands the chosen bulletin's number.
struct BulletinChoice
{
    std::function<void(int numbole)> chosen;
};
} // namespace vetra::spraying

class TfrmCadastroBorrifacao2Pesq : public vetra::framework::SearchScreen,
                                    public vetra::framework::Receives<vetra::spraying::BulletinChoice>
{
    Q_OBJECT

public:
    explicit TfrmCadastroBorrifacao2Pesq(QWidget *parent = nullptr);
    ~TfrmCadastroBorrifacao2Pesq() override;

    void receive(const vetra::spraying::BulletinChoice &choice) override { m_chosen = choice.chosen; }
    void setOnChosen(std::function<void(int)> chosen) { m_chosen = std::move(chosen); }

    vetra::db::Query &qryAuxiliar() { return results(); }

    QComboBox *cbbCampo;
    QLabel *lblTexto;
    QLineEdit *edtTexto;
    QLineEdit *edtNumEndereco;
    vetra::ui::DbGrid *DBGrid1;
    QPushButton *bmpLocalizar;
    QPushButton *bmpCancelar;
    QPushButton *bmpSair;

    // "&OK": hands the chosen house's bulletin number back, when there is one, and closes.
    void choose() override;

protected:
    // No field chosen lists every house.
    bool mayRun() override { return true; }
    void searched() override;

private:
    void cbbCampoChange();
    void bmpCancelarClick();

    std::function<void(int)> m_chosen;
};
