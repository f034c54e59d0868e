/*
 * Binds a plain text edit to a field. The link shows the field's text and sets read-only through
 * the edit's own setReadOnly. Each textChanged writes the whole text through the link.
 */
#include "platform/ui/DbMemo.h"

#include "platform/db/FieldValue.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/FieldText.h"

namespace vetra::ui {

DbMemo::DbMemo(QWidget *parent)
    : QPlainTextEdit(parent)
    , m_link(new FieldLink(this))
{
    m_link->setDisplay([this] {
        showText(this, db::FieldValue::toText(m_link->value()));
    });
    m_link->setReadOnlyFunction([this](bool readOnly) { QPlainTextEdit::setReadOnly(readOnly); });
    connect(this, &QPlainTextEdit::textChanged, this, &DbMemo::textEdited);
    // Starts read-only until the link decides otherwise.
    QPlainTextEdit::setReadOnly(true);
}

void DbMemo::bind(db::Query &query, const QString &fieldName)
{
    m_link->bind(query, fieldName);
}

void DbMemo::textEdited()
{
    m_link->controlChanged([this] {
        const QString text = toPlainText();
        // Text made only of blanks writes null; any other text is written as it is, blanks
        // included.
        m_link->write(text.trimmed().isEmpty() ? QVariant() : QVariant(text));
    });
}

} // namespace vetra::ui
