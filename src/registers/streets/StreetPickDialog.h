#pragma once
// What the street-frontage search dialogs share (TfrmPesquisaLograd, TfrmPesquisaLograd2): the
// caller's Tag, the search query, "&Localizar" and "&OK", numeric filters, and the chosen row
// handed back after the dialog closes with Accepted (see registers/StreetHandBack.h). Each
// dialog builds its own filters and statement in bmpLocalizarClick(), and lays itself out in
// mainLayout().

#include "framework/SearchScreen.h"
#include "platform/ui/DbGrid.h"
#include "registers/records/streets/StreetHandBack.h"

#include <QString>
#include <optional>

class QPushButton;
class QVBoxLayout;

namespace vetra::registers {

class StreetPickDialog : public vetra::framework::SearchScreen
{
    Q_OBJECT

public:
    ~StreetPickDialog() override;

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // "&Localizar"; callers may run it before showing the dialog.
    virtual void bmpLocalizarClick() = 0;
    // "&OK": keeps the current row (none when the grid is empty) and closes.
    void bmpOKClick();

    std::optional<StreetHandBack> handBack() const { return m_handBack; }
    vetra::db::Query &qryPrincipal() { return results(); }

    QPushButton *bmpLocalizar = nullptr;
    QPushButton *bmpOK = nullptr;

protected:
    // The search runs on the connection registered under alias.
    StreetPickDialog(const QString &alias, QWidget *parent);

    // Makes and wires "&Localizar" and "&OK" and returns them in a column. Called by the dialog
    // where the buttons belong in its focus order.
    QVBoxLayout *makeSearchButtons();
    // The frontage columns every dialog lists (sector, block, street code, sequence, type, name),
    // then its own last column.
    static QList<vetra::ui::DbGrid::Column> frontageColumns(const vetra::ui::DbGrid::Column &last);
    // A filter value as typed, as a number; a DbError (usage) when it is not one, as the old
    // server refused the search.
    qlonglong filterNumber(const QString &text) const;

private:
    int m_tag = 0;
    QString m_alias;
    std::optional<StreetHandBack> m_handBack;
};

} // namespace vetra::registers
