#pragma once
// "Unidades borrifadas.": the sprayed houses of one saved spraying bulletin, one at a time. The
// header editor hands it the bulletin's key. A new house gets its code when it is saved (the
// letter after the bulletin's highest, see spraying/records/bulletins/SprayedHouses.h); an altered house
// stamps the bulletin's header instead of itself; only the last house can be deleted. The block
// is checked against the block register on leaving it, and the street is found by code, by name
// or with the street dialogs of the registers. After a new house is saved the user may go on
// with the next one, which starts with the same block, street and spraying data.

#include "framework/HandOver.h"
#include "framework/MasterDetailScreen.h"
#include "spraying/records/bulletins/BulletinKey.h"

#include <QString>
#include <QVariant>
#include <memory>

class QComboBox;
class QPushButton;

namespace vetra::ui {
class DbComboBox;
class DbEdit;
} // namespace vetra::ui
namespace vetra::registers {
struct StreetHandBack;
}

class TfrmBorrifaItens : public vetra::framework::MasterDetailScreen,
                         public vetra::framework::Receives<vetra::spraying::BulletinKey>
{
    Q_OBJECT

public:
    explicit TfrmBorrifaItens(QWidget *parent = nullptr);
    ~TfrmBorrifaItens() override;

    // Opens the bulletin's houses, the first one current.
    void receive(const vetra::spraying::BulletinKey &bulletin) override;

    vetra::db::Query &qryItens() { return qryPrincipal(); }

    // Leaving the block; Enter in the street code and in the street name; the street search.
    void dbeQuarteiraoExit();
    void dbeCodLogradEnter();
    void dbeDescLogradEnter();
    void bmpLocalizaLogradClick();
    // Leaving the load.
    void dbeCargaExit();

    vetra::ui::DbEdit *dbeSeguencia;
    vetra::ui::DbEdit *dbeSetorCTM;
    vetra::ui::DbEdit *dbeQuarteirao;
    vetra::ui::DbEdit *dbeProprietario;
    vetra::ui::DbEdit *dbeCodLograd;
    vetra::ui::DbEdit *dbeSelLograd;
    vetra::ui::DbEdit *dbeTipoLograd;
    vetra::ui::DbEdit *dbeDescLograd;
    vetra::ui::DbEdit *dbeNumLograd;
    vetra::ui::DbEdit *dbeComplemento;
    QComboBox *cbbSituacao;
    QComboBox *cbbMotivo;
    QComboBox *cbbUnidadeBorrifada;
    vetra::ui::DbEdit *dbeCarga;
    vetra::ui::DbComboBox *dbcProdUtil;
    vetra::ui::DbEdit *dbeObs;
    QPushButton *bmpLocalizaLograd;

protected:
    void rowConditions(QStringList &conditions, QVariantMap &params) const override;
    bool mayDropPending() override;
    QWidget *firstField() const override;

    void actNovoExecute() override;
    void actAlterarExecute() override;
    void actExcluirExecute() override;
    void actAtualizarExecute() override;
    void actCancelarExecute() override;
    void actGravarExecute() override;


private:
    // The lists follow the current house; the in-use and idle looks follow the situation.
    void followCurrentItem();
    void AjustaSituacao();
    void LimpaListas();
    // The save's checks in their order; false (message shown, focus moved) at the first failure.
    bool checkItem();
    // Appends a new house after the last one; false when the bulletin is full.
    bool startNewItem();
    void continueInsertion();
    void reopenItems(const QString &current = {});

    bool editing() const;
    // Writes value into the house's column while it is being edited.
    void setColumn(const QString &column, const QVariant &value);
    // A street the street search chose, with its sector and block; an auxiliary street.
    void takeSearchedStreet(const vetra::registers::StreetHandBack &street);
    void takeAuxiliaryStreet(const vetra::registers::StreetHandBack &street);
    void clearStreetBesidesName();
    void clearAddress();
    static void moveFocus(QWidget *from);

    vetra::spraying::BulletinKey m_bulletin;
    QVariant m_area;
};
