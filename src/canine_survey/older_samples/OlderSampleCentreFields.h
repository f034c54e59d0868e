#pragma once
// The animal-control centre's own fields of a sample on the older sample screen, "Distrito (p/
// CCZ)" and "Categoria (p/ CCZ)": they only show what a loaded sample holds, and the category
// is hidden outside the central level.

#include <QString>

class QComboBox;
class QLabel;
class QWidget;

namespace vetra::db {
class Query;
}
namespace vetra::framework {
class FormBuilder;
}

namespace vetra::canine_survey {

struct OlderSampleTyped;

class OlderSampleCentreFields
{
public:
    // The fields are made on the screen, where they come in the tab order.
    explicit OlderSampleCentreFields(QWidget *screen);

    void addRow(vetra::framework::FormBuilder &grid);
    // What a stored sample holds: the district by its digit, the category by its two letters.
    void show(vetra::db::Query &row);
    void clear();
    void hideCategory();
    // An insert leaves out what is hidden.
    void typedInto(OlderSampleTyped &typed, bool insert) const;

    QComboBox *dbcDistrito;
    QComboBox *dbcCategoria;
    QLabel *lblCategoria = nullptr;
};

} // namespace vetra::canine_survey
