#pragma once
// A line edit bound to a field.

#include <QLineEdit>

namespace vetra::db {
class Query;
}

namespace vetra::ui {

class FieldLink;

// Shows the field in the program's formats and writes what the user types.
//
// Kind: Auto follows the column (DATE columns as Date, DATETIME/TIMESTAMP as DateTime, the
// rest as Text). Numbers need their kind set: Integer, or Decimal with a number of places
// shown ("12,50"; -1 shows the value as it is). Text is written on every change, typed or
// set by the program or an assistive tool, so a post sees it even when the focus never left
// the edit; text set while the field cannot change is replaced by the field's value. Dates ("dd/MM/yyyy", two-digit years
// as toDate reads them; a DateTime also takes "dd/MM/yyyy hh:mm:ss") and numbers (decimal ",")
// are written as soon as the text converts; text that does not convert stays unwritten and
// makes updateRecord() — and so the standard Gravar — throw ConversionError before anything is
// posted. Blank text writes null. An input mask may be set; a date with no digit counts as blank,
// and assistive tools read it as empty (see DateTextAccessible); a date with a place its mask
// requires left blank does not convert ("15/03/20" under "99/99/9999", where the year's four
// digits are required; under "00/00/0000" they are not, and two are read as toDate reads them).
// Leaving the edit for another field shows a date or number as the program formats it ("1/2/25"
// becomes "01/02/2025"); a box or another window over it, or an action run from it, is no leaving:
// the text, its caret and its selection stay. A redraw of the text the edit already shows keeps
// the caret and the selection.
//
// Upper case converts what is typed, pasted or set as it comes in (and shows values in upper case). The length limit is QLineEdit's
// setMaxLength(). Read-only follows the query (see FieldLink); link().setReadOnly(true) keeps
// it read-only always. Do not call QLineEdit::setReadOnly: the link overrides it.
class DbEdit : public QLineEdit
{
    Q_OBJECT

public:
    enum class Kind { Auto, Text, Integer, Decimal, Date, DateTime };

    explicit DbEdit(QWidget *parent = nullptr);

    void bind(db::Query &query, const QString &fieldName);
    FieldLink &link() const { return *m_link; }

    void setKind(Kind kind, int decimals = -1);
    // The kind in effect now (Auto resolved against the bound column).
    Kind kind() const;

    // Sets a validator of its own, so it does not mix with another validator.
    void setUpperCase(bool upper);
    bool isUpperCase() const { return m_upperCase; }

    // The typed text as the field's value; throws ConversionError when it does not convert.
    QVariant typedValue() const;

private:
    void renewAccessibility();
    void display();
    void shownTextChanged();
    void commit();
    void finishEditing();

    FieldLink *m_link;
    Kind m_kind = Kind::Auto;
    int m_decimals = -1;
    bool m_upperCase = false;
    bool m_pending = false; // text the field does not hold yet
};

} // namespace vetra::ui
