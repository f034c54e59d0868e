#pragma once
// The campaign lists of the archiving screens: a read-only grid over the survey or treatment
// register; Enter on a row closes the list with that campaign chosen, which the caller takes.

#include "larval/records/LarvalArchiving.h"
#include "platform/ui/Screen.h"

#include <memory>
#include <optional>

namespace vetra::db {
class Query;
}
namespace vetra::ui {
class DbGrid;
}

namespace vetra::larval {

// A base of its own: a fixed list without conditions, picked by Enter, which the search family does not hold.
class CampaignPicker : public vetra::ui::Screen
{
    Q_OBJECT

public:
    ~CampaignPicker() override;

    vetra::ui::DbGrid *grid() const { return DBGrid1; }

    // The campaign picked: its number and description; none until a row was picked.
    struct Campaign
    {
        int number = 0;
        QString description;
    };
    const std::optional<Campaign> &chosen() const { return m_chosen; }

public slots:
    void FormCreate();
    // Enter picks the current row; any other key does nothing.
    void DBGrid1KeyPress(int key);

protected:
    CampaignPicker(ArchiveKind kind, QWidget *parent);

    ArchiveKind m_kind;
    std::optional<Campaign> m_chosen;
    std::unique_ptr<vetra::db::Query> Query1;
    vetra::ui::DbGrid *DBGrid1;
};

} // namespace vetra::larval

// "Nº Pesquisa": the larval surveys.
class TFrmNumPesq : public vetra::larval::CampaignPicker
{
    Q_OBJECT

public:
    explicit TFrmNumPesq(QWidget *parent = nullptr);
};

// "Nº de Tratamento": the vector treatments.
class TFrmNumTrat : public vetra::larval::CampaignPicker
{
    Q_OBJECT

public:
    explicit TFrmNumTrat(QWidget *parent = nullptr);
};
