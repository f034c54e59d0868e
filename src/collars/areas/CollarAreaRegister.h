#pragma once
// The census-with-collar (642) and collar-exchange (643) area registers: the named areas of the
// session's canine inquiry in which field teams work bulletins of category "CC" or "TC", numbered
// from 1 within the inquiry and the district chosen for the area. District users see, choose and
// save only their own district; the central level chooses among the nine districts and lists
// every district after Atualizar. An area that a bulletin of the register's category names
// cannot be deleted. Both screens are this one class over a CollarAreaVariant.

#include "collars/records/CollarAreaVariant.h"
#include "framework/ActionListScreen.h"

#include <memory>

class QAction;

namespace vetra::db {
class Query;
}
namespace vetra::ui {
class DbEdit;
class DbGrid;
class DbLookupCombo;
class DbMemo;
} // namespace vetra::ui

namespace vetra::collars {

class CollarAreaRegister : public vetra::framework::ActionListScreen
{
    Q_OBJECT

public:
    // The description column holds this many characters.
    static constexpr int descricaoLimit = 255;

    ~CollarAreaRegister() override;

    const CollarAreaVariant &variant() const { return m_variant; }

protected:
    CollarAreaRegister(const CollarAreaVariant &variant, QWidget *parent);

    void firstShown() override;
    QWidget *firstField() const override;
    void actAlterarExecute() override;
    void actAtualizarExecute() override;
    void actCancelarExecute() override;
    void actExcluirExecute() override;
    bool checkRecord() override;
    void fillRecord(bool inserting, const QDateTime &serverTime) override;
    void showSaveError(const std::exception &error) override;
    void rowConditions(QStringList &conditions, QVariantMap &params) const override;
    // Highest number + 1 within the inquiry and the row's district, under their lock.
    qint64 newKey() override;
    QVariantList numberingScope() override;
    int keyAttempts() const override;
    // A bulletin of the register's category, inquiry and district names the area.
    bool deleteRefused() override;

private:
    bool isCentral() const;
    static int numInca();
    static int sessionDistrict();
    void pageChanged(int index);

    const CollarAreaVariant &m_variant;
    std::unique_ptr<vetra::db::Query> m_qryDistrito;
    // Atualizar of a central-level user lists every district of the inquiry.
    bool m_allDistricts = false;

    vetra::ui::DbEdit *dbeCodigo;
    vetra::ui::DbEdit *dbeNome;
    vetra::ui::DbLookupCombo *dblDistrito;
    vetra::ui::DbEdit *dbeRG;
    vetra::ui::DbMemo *dbmDescricao;
    vetra::ui::DbGrid *dbgPrincipal;
    QAction *actImprimir;
};

} // namespace vetra::collars
