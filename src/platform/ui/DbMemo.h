#pragma once
// A multi-line text bound to a field.

#include <QPlainTextEdit>

namespace vetra::db {
class Query;
}

namespace vetra::ui {

class FieldLink;

// Shows the field's text and writes every change at once (text of blanks only writes null). Read-only
// follows the query (see FieldLink); do not call QPlainTextEdit::setReadOnly.
class DbMemo : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit DbMemo(QWidget *parent = nullptr);

    void bind(db::Query &query, const QString &fieldName);
    FieldLink &link() const { return *m_link; }

private:
    void textEdited();

    FieldLink *m_link;
};

} // namespace vetra::ui
