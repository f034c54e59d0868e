#pragma once
// The area registers: an action-list register over a table of areas keyed by the session's canine
// inquiry (NumInca), a district (NumDistrito) and a code numbered from 1 within both. The rows
// listed are those of the session's inquiry and district, and an area that a bulletin of the
// register's own category names cannot be deleted. A register whose areas choose their district
// adds the district field: the central level chooses among the nine districts and lists every
// district after Atualizar, a district user has only his own. Members declare their table, their
// records and captions, lay out their fields and keep only what their register makes particular.

#include "framework/ActionListScreen.h"

#include <memory>

namespace vetra::ui {
class DbLookupCombo;
class DbMemo;
} // namespace vetra::ui

namespace vetra::framework {

class AreaRegister : public ActionListScreen
{
    Q_OBJECT

public:
    ~AreaRegister() override;

protected:
    // The rules of the areas and their bulletins, kept by the subsystem that owns them.
    struct Records
    {
        // The session's canine inquiry as a number.
        int (*numInca)();
        // The highest code of table within an inquiry and district (0 for none).
        qint64 (*highestCode)(vetra::db::Query &query, const QString &table, const QString &codeColumn, int numInca,
                              const QVariant &numDistrito);
        // True when a bulletin of category, inquiry and district names the area.
        bool (*used)(vetra::db::Query &query, const QString &category, const QVariant &area, int numInca,
                     const QVariant &numDistrito);
        // The districts an area may belong to, codJVX and Descricao: the nine districts when
        // onlyDistrict is null, else that one.
        void (*openDistricts)(vetra::db::Query &query, const QVariant &onlyDistrict);
    };

    struct Area
    {
        int formNumber;
        Table table;
        Records records;
        // The bulletin category whose bulletins name these areas, and the refusal of a delete
        // while one does.
        QString bulletinCategory;
        QString usedMessage;
        // Without a shownCaption the window is "<caption>  - Usuário logado: <user> " from the
        // start; with one it is caption until shown, then shownCaption followed by the user.
        QString caption;
        QString shownCaption;
    };

    // Names the standard actions as the area registers do; the member chooses its tool bar,
    // lays out its fields and opens the rows.
    explicit AreaRegister(const Area &area, QWidget *parent = nullptr);

    int numInca() const;
    static int sessionDistrict();
    // The session belongs to the central level (district "0").
    static bool isCentral();

    // dblDistrito over NumDistrito, choosing among the districts the user may book an area to
    // (qryDistrito). Made where the member's tab order has it.
    vetra::ui::DbLookupCombo *makeDistrictField();
    vetra::db::Query &districtChoices() const { return *m_qryDistrito; }

    // A marked field loses its mark at its first key or when it loses the focus; the memo also
    // refuses a key past memoLimit characters.
    void watchMarks(const QList<QWidget *> &fields, vetra::ui::DbMemo *memo, int memoLimit);
    // The checks of a named area, in order: Nome typed, a district chosen (for a district user
    // his own when ownDistrictOnly), RG given; each refusal marks its field.
    bool checkNamedArea(QWidget *name, QWidget *rg, bool ownDistrictOnly);
    // Excluir as the base runs it, listing afterwards as Atualizar does, Yes or No; a refusal
    // keeps the list as it was.
    void deleteListingAsRefreshed();

    bool listsEveryDistrict() const { return m_everyDistrict; }
    void setListsEveryDistrict(bool every) { m_everyDistrict = every; }

    void firstShown() override;
    void rowConditions(QStringList &conditions, QVariantMap &params) const override;
    // Alterar does nothing on an empty list.
    void actAlterarExecute() override;
    // With a district field, a central-level Atualizar lists every district.
    void actAtualizarExecute() override;
    // The inquiry of a new row; the member sets what else it derives.
    void fillRecord(bool inserting, const QDateTime &serverTime) override;
    // Highest code + 1 within the inquiry and the row's district, under their lock.
    qint64 newKey() override;
    QVariantList numberingScope() override;
    int keyAttempts() const override;
    bool deleteRefused() override;

private:
    Area m_area;
    std::unique_ptr<vetra::db::Query> m_qryDistrito;
    vetra::ui::DbLookupCombo *m_district = nullptr;
    bool m_everyDistrict = false;
    bool m_refused = false;
};

} // namespace vetra::framework
