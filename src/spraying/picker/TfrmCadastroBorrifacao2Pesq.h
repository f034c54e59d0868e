#pragma once
// "Pesquisa": the sprayed houses of the district's bulletins in the current operation, found by
// bulletin number, block, part of the owner's name or part of the street name (with the house
// number). "&OK" hands the chosen house's bulletin number back to the bulletin screen.

#include "framework/HandOver.h"
#include "platform/ui/Screen.h"

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vetra::db {
class Query;
}
namespace vetra::ui {
class DbGrid;
}

namespace vetra::spraying {
// Where the search hands the chosen bulletin's number.
struct BulletinChoice
{
    std::function<void(int numbole)> chosen;
};
} // namespace vetra::spraying

class TfrmCadastroBorrifacao2Pesq : public vetra::ui::Screen,
                                    public vetra::framework::Receives<vetra::spraying::BulletinChoice>
{
    Q_OBJECT

public:
    explicit TfrmCadastroBorrifacao2Pesq(QWidget *parent = nullptr);
    ~TfrmCadastroBorrifacao2Pesq() override;

    void receive(const vetra::spraying::BulletinChoice &choice) override { m_chosen = choice.chosen; }
    void setOnChosen(std::function<void(int)> chosen) { m_chosen = std::move(chosen); }

    vetra::db::Query &qryAuxiliar() { return *m_query; }

    QComboBox *cbbCampo;
    QLabel *lblTexto;
    QLineEdit *edtTexto;
    QLineEdit *edtNumEndereco;
    vetra::ui::DbGrid *DBGrid1;
    QPushButton *bmpLocalizar;
    QPushButton *bmpCancelar;
    QPushButton *bmpSair;

protected:

private:
    void cbbCampoChange();
    void bmpLocalizarClick();
    void bmpCancelarClick();
    void bmpSairClick();

    std::unique_ptr<vetra::db::Query> m_query;
    std::function<void(int)> m_chosen;
};
