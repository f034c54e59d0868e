#pragma once
// "018 - Raio Humano": the addresses of human cases (Raio) of the session's canine inquiry and
// district, numbered from 1 within both; bulletins of category "RH" name one by its number. The
// street, postal code and neighbourhood come from the standard street database (by name, by
// street code or by postal code), the block is checked against the block register of the area,
// and the house's coordinates are stored when the street database has them. A number that an
// "RH" bulletin uses cannot be deleted. The look-ups write only into a row being inserted or
// changed; while the list is browsed they do nothing.

#include "framework/ActionListScreen.h"

#include <memory>

namespace vetra::db {
class Query;
}
namespace vetra::ui {
class DbEdit;
class DbGrid;
class DbLookupCombo;
class DbMemo;
} // namespace vetra::ui

class TfrmRaio : public vetra::framework::ActionListScreen
{
    Q_OBJECT

public:
    static constexpr int formTag = 18;
    // The observations column holds this many characters.
    static constexpr int descricaoLimit = 255;

    explicit TfrmRaio(QWidget *parent = nullptr);
    ~TfrmRaio() override;

    // Enter in "Logradouro:": the streets whose name holds the typed text.
    void dbeLogradouroKeyPress();
    // Enter in "Cód. Lograd.:": the names of the typed street code.
    void dbeCodLogradKeyPress();
    // Leaving "CEP:": the street of the postal code.
    void dbeCEPExit();
    // Leaving "Quadra:": the block padded and checked against the area's blocks.
    void dbeQuadraExit();

    vetra::db::Query &qryLogradouro() { return *m_qryLogradouro; }
    vetra::db::Query &qryQuadra() { return *m_qryQuadra; }

protected:
    QWidget *firstField() const override;
    // The session's inquiry and district.
    void rowConditions(QStringList &conditions, QVariantMap &params) const override;
    // Alterar does nothing on an empty list.
    void actAlterarExecute() override;
    // Highest number + 1 within the inquiry and district, under their lock, retried when taken.
    qint64 newKey() override;
    QVariantList numberingScope() override;
    int keyAttempts() const override;
    // A number that an "RH" bulletin of the inquiry and district uses.
    bool deleteRefused() override;
    bool checkRecord() override;
    void fillRecord(bool inserting, const QDateTime &serverTime) override;
    void afterSave(bool inserted) override;

private:
    // The street columns of the row from the current row of a street query; null where the
    // query has no row.
    void takeStreet(vetra::db::Query &streets, bool withCode, bool withPostalCode);
    // One street found is taken; several (or none) are offered in the pick list first.
    void chooseStreet(vetra::db::Query &streets, bool withCodeAndPostalCode);
    void clearFields(const QStringList &fields);

    std::unique_ptr<vetra::db::Query> m_qryArea;
    std::unique_ptr<vetra::db::Query> m_qryTipoLogradouro;
    std::unique_ptr<vetra::db::Query> m_qryLogradouro;
    std::unique_ptr<vetra::db::Query> m_qryQuadra;

    vetra::ui::DbEdit *dbeCodRaio;
    vetra::ui::DbEdit *dbeCodArea;
    vetra::ui::DbLookupCombo *dblAreaAbrangencia;
    vetra::ui::DbEdit *dbeQuadra;
    vetra::ui::DbEdit *dbeBairro;
    vetra::ui::DbEdit *dbeCEP;
    vetra::ui::DbLookupCombo *dblTipoLograd;
    vetra::ui::DbEdit *dbeCodLograd;
    vetra::ui::DbEdit *dbeSeqLograd;
    vetra::ui::DbEdit *dbeLogradouro;
    vetra::ui::DbEdit *dbeNumero;
    vetra::ui::DbEdit *dbeComplemento;
    vetra::ui::DbMemo *dbmDescricao;
    vetra::ui::DbGrid *dbgPrincipal;
    // The user changed the street name since its last key was released.
    bool m_nameEdited = false;
};
