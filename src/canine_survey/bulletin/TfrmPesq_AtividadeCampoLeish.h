#pragma once
// "Pesquisa": finds the field bulletins of the session's inquiry and the user's district by
// number, agent, team leader or the person who keyed them in, and hands the chosen one back as
// its key. The field bulletin opens it through the screen registry with a BulletinChoice.

#include "canine_survey/bulletin/BulletinChoice.h"
#include "framework/HandOver.h"
#include "framework/SearchScreen.h"

#include <optional>

class TfrmPesq_AtividadeCampoLeish : public vetra::framework::SearchScreen,
                                     public vetra::framework::Receives<vetra::canine_survey::BulletinChoice>
{
    Q_OBJECT

public:
    // In the order of the selection list; the last, empty item lists every bulletin.
    enum Selection { NumBoletim, CodAgente, NomeAgente, CodEncarregado, NomeEncarregado, CodDigitador, Todos };

    explicit TfrmPesq_AtividadeCampoLeish(QWidget *parent = nullptr);

    void receive(const vetra::canine_survey::BulletinChoice &choice) override { m_choice = choice; }

    // "Pesquisar": the caption tells the search is running, then how many rows it found.
    void search() override;
    void BitBtn1Click() { search(); }
    // "OK", also a click on a column title: hands back the current bulletin, if any, and closes.
    void bmpOKClick() { choose(); }
    // The bulletin chosen with OK; none when the list was empty or the dialog closed another way.
    std::optional<vetra::canine_survey::BulletinKey> chosenBulletin() const;

    vetra::db::Query &qryPrincipal() { return results(); }

    QComboBox *cbbSelecao;
    QLineEdit *edtTexto;
    QPushButton *BitBtn1;
    QPushButton *bmpOK;
    vetra::ui::DbGrid *DBGrid1;

protected:
    void fixedConditions(vetra::framework::SearchCondition &condition) const override;
    // A code selection with text that is no whole number: the program's conversion message.
    void refused() override;
    void searched() override;
    void done(int result) override;

private:
    vetra::canine_survey::BulletinChoice m_choice;
};
