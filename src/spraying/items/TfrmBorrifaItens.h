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
#include "spraying/bulletin_parts/SprayedHouseFields.h"
#include "spraying/records/bulletins/BulletinKey.h"

#include <QVariant>

class TfrmBorrifaItens : public vetra::framework::MasterDetailScreen,
                         public vetra::framework::Receives<vetra::spraying::BulletinKey>,
                         public vetra::spraying::SprayedHouseFields
{
    Q_OBJECT

public:
    explicit TfrmBorrifaItens(QWidget *parent = nullptr);
    ~TfrmBorrifaItens() override;

    // Opens the bulletin's houses, the first one current.
    void receive(const vetra::spraying::BulletinKey &bulletin) override;

    vetra::db::Query &qryItens() { return qryPrincipal(); }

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
    // The save's checks in their order; false (message shown, focus moved) at the first failure.
    bool checkItem();
    // Appends a new house after the last one; false when the bulletin is full.
    bool startNewItem();
    void continueInsertion();
    void reopenItems(const QString &current = {});

    vetra::spraying::BulletinKey m_bulletin;
};
