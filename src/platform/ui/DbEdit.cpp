#include "platform/ui/DbEdit.h"

#include "platform/db/Query.h"
#include "platform/ui/ConversionError.h"
#include "platform/ui/DateAccessible.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/Formats.h"

#include <QAccessible>
#include <QTime>
#include <QValidator>
#include <algorithm>
#include <functional>

namespace vetra::ui {

namespace {

// Upper-cases typed and pasted text before the edit takes it, as the old CharCase did.
class UpperCaseValidator : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

bool blank(const QString &text, DbEdit::Kind kind)
{
    // A date mask leaves its separators in an empty edit.
    if (kind == DbEdit::Kind::Date || kind == DbEdit::Kind::DateTime)
        return std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
    return text.trimmed().isEmpty();
}

QDateTime toDateTime(const QString &text)
{
    const QString trimmed = text.trimmed();
    const qsizetype space = trimmed.indexOf(QLatin1Char(' '));
    if (space < 0)
        return QDateTime(toDate(trimmed), QTime(0, 0));
    QDate date;
    try {
        date = toDate(trimmed.left(space));
    } catch (const ConversionError &) {
    }
    const QString timeText = trimmed.mid(space + 1).trimmed();
    QTime time = QTime::fromString(timeText, QStringLiteral("hh:mm:ss"));
    if (!time.isValid())
        time = QTime::fromString(timeText, QStringLiteral("hh:mm"));
    if (!date.isValid() || !time.isValid())
        throw ConversionError(QStringLiteral("'%1' não é uma data e hora válida").arg(text));
    return QDateTime(date, time);
}

// Runs its function on every focus-out of the widget it watches, whatever the reason: an edit left
// for a box says editingFinished only when its text changed since it last said it, so the leaving
// that follows would go unseen.
class FocusOutWatch : public QObject
{
public:
    FocusOutWatch(QWidget *watched, std::function<void()> run)
        : QObject(watched)
        , m_run(std::move(run))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut)
            m_run();
        return false;
    }

private:
    std::function<void()> m_run;
};

} // namespace

DbEdit::DbEdit(QWidget *parent)
    : QLineEdit(parent)
    , m_link(new FieldLink(this))
{
    m_link->setDisplay([this] { display(); });
    m_link->setReadOnlyFunction([this](bool readOnly) { QLineEdit::setReadOnly(readOnly); });
    m_link->setCommit([this] { commit(); });
    // textChanged, not textEdited: text set without keys (the program, an assistive tool)
    // is saved as well as typed text.
    connect(this, &QLineEdit::textChanged, this, &DbEdit::shownTextChanged);
    new FocusOutWatch(this, [this] { finishEditing(); });
    QLineEdit::setReadOnly(true);
    installDateAccessibility();
}

void DbEdit::bind(db::Query &query, const QString &fieldName)
{
    m_link->bind(query, fieldName);
    renewAccessibility();
}

void DbEdit::setKind(Kind kind, int decimals)
{
    m_kind = kind;
    m_decimals = decimals;
    renewAccessibility();
    m_link->refresh();
}

DbEdit::Kind DbEdit::kind() const
{
    if (m_kind != Kind::Auto)
        return m_kind;
    switch (m_link->columnKind()) {
    case db::ColumnKind::Date:
        return Kind::Date;
    case db::ColumnKind::DateTime:
        return Kind::DateTime;
    case db::ColumnKind::Plain:
        break;
    }
    return Kind::Text;
}

void DbEdit::setUpperCase(bool upper)
{
    if (upper == m_upperCase)
        return;
    m_upperCase = upper;
    if (upper) {
        setValidator(new UpperCaseValidator(this));
    } else if (auto *ours = dynamic_cast<const UpperCaseValidator *>(validator())) {
        setValidator(nullptr);
        delete ours;
    }
}

void DbEdit::renewAccessibility()
{
    // The interface assistive tools read follows the kind (a date reads as a date); one made
    // before the kind was known (the constructor's read-only state tells of itself) is dropped,
    // and the next one asked for is made for the kind.
    if (QAccessibleInterface *made = QAccessible::queryAccessibleInterface(this))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

QVariant DbEdit::typedValue() const
{
    const Kind k = kind();
    const QString typed = text();
    if (blank(typed, k))
        return QVariant();
    switch (k) {
    case Kind::Auto:
    case Kind::Text:
        return typed;
    case Kind::Integer:
        return toInt(typed);
    case Kind::Decimal:
        return toDouble(typed);
    case Kind::Date:
        // A place the mask requires left blank ("15/03/20" where "99/99/9999" wants a year of four
        // digits) is a date not typed whole, never one read another way (2020).
        if (!inputMask().isEmpty() && !hasAcceptableInput())
            throw ConversionError(QStringLiteral("'%1' não é uma data válida").arg(typed));
        return toDate(typed);
    case Kind::DateTime:
        return toDateTime(typed);
    }
    return typed;
}

void DbEdit::display()
{
    const QVariant v = m_link->value();
    const Kind k = kind();
    m_pending = false;
    // A redraw of what the edit already shows leaves it as it is: the caret and the selection are
    // the user's.
    if (db::FieldValue::isNull(v)) {
        const bool masked = k == Kind::Date || k == Kind::DateTime;
        if (!(masked && blank(text(), k)))
            showText(this, QString());
        return;
    }
    QString shown;
    switch (k) {
    case Kind::Date:
        shown = formatDate(db::FieldValue::toDate(v));
        break;
    case Kind::DateTime:
        shown = formatDateTime(db::FieldValue::toDateTime(v));
        break;
    case Kind::Decimal:
        shown = m_decimals >= 0 ? formatNumber(db::FieldValue::toDouble(v), m_decimals) : db::FieldValue::toText(v);
        break;
    default:
        shown = db::FieldValue::toText(v);
        break;
    }
    if (showText(this, shown))
        setCursorPosition(0);
}

void DbEdit::shownTextChanged()
{
    m_link->controlChanged([this] {
        // Text set without keys passes no validator: upper-case it here, as typing would.
        if (m_upperCase) {
            const QString typed = text();
            if (typed != typed.toUpper()) {
                const int cursor = cursorPosition();
                setText(typed.toUpper()); // comes back here and writes
                setCursorPosition(cursor);
                return;
            }
        }
        // Half-typed dates and numbers stay pending until they convert.
        try {
            m_link->write(typedValue());
            m_pending = false;
        } catch (const ConversionError &) {
            m_pending = true;
        }
    });
}

void DbEdit::commit()
{
    if (!m_pending)
        return;
    m_link->write(typedValue());
    m_pending = false;
}

void DbEdit::finishEditing()
{
    if (!m_link->canModify())
        return;
    // A text that does not convert is left for the post to refuse; leaving the edit is allowed.
    try {
        commit();
    } catch (const ConversionError &) {
        return;
    }
    // Still the window's field: a box or another window came over it, or an action runs from it.
    // The user has not left it, so what is typed stays as typed, caret and all, until the user
    // goes to another field.
    if (window()->focusWidget() == this)
        return;
    if (kind() != Kind::Text)
        m_link->refresh(); // "1/2/25" becomes "01/02/2025"
}

} // namespace vetra::ui
