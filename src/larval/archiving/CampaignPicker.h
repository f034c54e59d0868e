#pragma once
// The campaign lists of the archiving screens: a read-only grid over the survey or treatment
// register; Enter on a row closes the list with that campaign chosen, which the caller takes.

#include "framework/SearchScreen.h"
#include "larval/records/LarvalArchiving.h"

#include <optional>

namespace vetra::larval {

// A search without filters over the campaign register, thin so its two members differ only in
// their table.
class CampaignPicker : public vetra::framework::SearchScreen
{
    Q_OBJECT

public:
    // The campaign picked: its number and description; none until a row was picked.
    struct Campaign
    {
        int number = 0;
        QString description;
    };
    const std::optional<Campaign> &chosen() const { return m_chosen; }

    // Enter on a listed row picks it; on an empty list it does nothing.
    void choose() override;

protected:
    CampaignPicker(ArchiveKind kind, const QList<vetra::ui::DbGrid::Column> &columns, QWidget *parent);

private:
    std::optional<Campaign> m_chosen;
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
