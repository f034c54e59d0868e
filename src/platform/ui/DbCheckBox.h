#pragma once
// A check box bound to a field.

#include <QCheckBox>
#include <QVariant>

namespace vetra::db {
class Query;
}

namespace vetra::ui {

class FieldLink;

// Checked when the field holds the checked value, unchecked otherwise (null included).
// Every change of the tick writes the checked or unchecked value, whether a click, Space,
// setChecked() or an assistive tool made it. The values default to true and false (stored as
// 1 and 0); texts such as "S"/"N" compare without regard to case or blanks, numbers by value.
// While the query is not editing, clicks and Space change nothing and any other change is
// taken back.
class DbCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    explicit DbCheckBox(QWidget *parent = nullptr);

    void bind(db::Query &query, const QString &fieldName);
    FieldLink &link() const { return *m_link; }

    void setValues(const QVariant &checked, const QVariant &unchecked);
    QVariant checkedValue() const { return m_checked; }
    QVariant uncheckedValue() const { return m_unchecked; }

protected:
    void nextCheckState() override;

private:
    bool holdsChecked(const QVariant &value) const;

    FieldLink *m_link;
    QVariant m_checked = true;
    QVariant m_unchecked = false;
};

} // namespace vetra::ui
