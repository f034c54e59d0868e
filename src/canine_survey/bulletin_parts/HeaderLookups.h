#pragma once
// The names the bulletin header looks up by their codes: the covered area, the biological
// material and the four staff members (agents 1 to 3 and the leader) of the user's district.
// The field bulletin shows them in combos bound to its row (HeaderLists); the older screen in
// look-up edits beside plain code edits (staffLookupEdit, areaLookupEdit).

#include <QString>
#include <array>
#include <functional>
#include <memory>

class QWidget;
class TDBLookUpEdit;

namespace vetra::db {
class Query;
}
namespace vetra::ui {
class DbLookupCombo;
}

namespace vetra::canine_survey {

class HeaderLists
{
public:
    enum List { Area, Material, Agent1, Agent2, Agent3, Leader };

    HeaderLists();
    ~HeaderLists();

    vetra::db::Query &list(List which) const;
    // A combo on parent bound to the list's column of row, showing the name of its code.
    vetra::ui::DbLookupCombo *combo(List which, QWidget *parent, const QString &name, vetra::db::Query &row) const;

    // The areas of the district (every area for the central level) and its active staff.
    void open(int district, bool central);
    // The materials the district collects, or only the one that stands for none; read again
    // only when the choice changes.
    void showMaterials(bool onlyNone, int district);

private:
    std::array<std::unique_ptr<vetra::db::Query>, Leader + 1> m_lists;
    int m_materialsOnlyNone = -1; // -1: none read yet
};

// A look-up edit of the district's active staff by name (from its start) or by code, filling
// the code edit named codeEdit. district is read at each search. accessibleName tells which
// member it names (a header has four side by side).
TDBLookUpEdit *staffLookupEdit(QWidget *parent, const QString &name, const QString &codeEdit,
                               std::function<int()> district, const QString &accessibleName);
// The areas by name, from its start for the central level; a district's own areas, by any part of
// the name, for a district.
TDBLookUpEdit *areaLookupEdit(QWidget *parent, const QString &name, const QString &codeEdit, bool central,
                              std::function<int()> district);

} // namespace vetra::canine_survey
