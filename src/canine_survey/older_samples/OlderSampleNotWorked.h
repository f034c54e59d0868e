#pragma once
// The reason a sample was not collected and its note, on the older sample screen: closed unless
// the bulletin was not worked, when they open marked for typing.

class QComboBox;
class QLineEdit;
class QWidget;

namespace vetra::db {
class Query;
}
namespace vetra::framework {
class FormBuilder;
}

namespace vetra::canine_survey {

struct OlderSampleTyped;

class OlderSampleNotWorked
{
public:
    // The fields are made on the screen, where they come in the tab order, closed.
    explicit OlderSampleNotWorked(QWidget *screen);

    void addRow(vetra::framework::FormBuilder &grid);
    // Open and marked, or closed and plain.
    void setAsked(bool asked);
    void show(vetra::db::Query &row);
    void clear();
    void typedInto(OlderSampleTyped &typed) const;

    QComboBox *txtmotivrecc;
    QLineEdit *txtOutEspec;
};

} // namespace vetra::canine_survey
