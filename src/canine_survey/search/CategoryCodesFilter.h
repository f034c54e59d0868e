#pragma once
// The category code filter of the canine-survey search: one code typed, or several chosen in the
// multiple-category dialog, which writes "VÁRIOS" in the field and spans the period over the
// chosen codes' inquiries. Editing the field away from "VÁRIOS" drops the chosen codes at the
// next search.

#include "canine_survey/records/search/CanineSearch.h"

#include <QList>
#include <QObject>

class QLineEdit;
class QWidget;

namespace vetra::ui {
class DatePicker;
}

namespace vetra::canine_survey {

class CategoryCodesFilter : public QObject
{
    Q_OBJECT

public:
    CategoryCodesFilter(QWidget *screen, QLineEdit *code, vetra::ui::DatePicker *from, vetra::ui::DatePicker *to);

    // The multiple-category dialog, then its codes into the field and the period.
    void choose();
    // The typed code or the chosen codes, into filter.
    void applyTo(CanineSearchFilter &filter);
    QList<CategoryCode> codes() const { return m_codes; }

private:
    bool several() const;
    void chosen();

    QWidget *m_screen;
    QLineEdit *m_code;
    vetra::ui::DatePicker *m_from;
    vetra::ui::DatePicker *m_to;
    QList<CategoryCode> m_codes;
};

} // namespace vetra::canine_survey
