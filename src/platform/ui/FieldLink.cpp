#include "platform/ui/FieldLink.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/ui/ConversionError.h"

#include <QScopedValueRollback>
#include <QWidget>
#include <QtGlobal>

namespace vetra::ui {

namespace {

// Every live link, so a post can reach the controls of its query. A screen holds a few
// dozen, so a plain list is enough.
QList<FieldLink *> &liveLinks()
{
    static QList<FieldLink *> links;
    return links;
}

QList<DisplayHold *> &liveHolds()
{
    static QList<DisplayHold *> holds;
    return holds;
}

} // namespace

FieldLink::FieldLink(QWidget *control)
    : QObject(control)
    , m_control(control)
{
    liveLinks().append(this);
}

FieldLink::~FieldLink()
{
    liveLinks().removeOne(this);
    for (DisplayHold *hold : std::as_const(liveHolds()))
        hold->m_links.remove(this);
}

void FieldLink::bind(db::Query &query, const QString &fieldName)
{
    if (m_query)
        disconnect(m_query, nullptr, this, nullptr);
    m_query = &query;
    m_fieldName = fieldName;
    connect(&query, &db::Query::afterOpen, this, &FieldLink::queryOpened);
    connect(&query, &db::Query::afterScroll, this, &FieldLink::refresh);
    connect(&query, &db::Query::afterClose, this, &FieldLink::refresh);
    connect(&query, &db::Query::rowsChanged, this, &FieldLink::refresh);
    connect(&query, &db::Query::stateChanged, this, &FieldLink::refresh);
    connect(&query, &db::Query::dataChanged, this, &FieldLink::fieldChanged);
    // The QPointer is already null when this runs.
    connect(&query, &QObject::destroyed, this, &FieldLink::refresh);
    if (query.isOpen())
        queryOpened();
    else
        refresh();
}

void FieldLink::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    refresh();
}

bool FieldLink::canModify() const
{
    return fieldIndex() >= 0 && m_query->isEditing();
}

int FieldLink::fieldIndex() const
{
    return m_query && m_query->isOpen() ? m_query->fieldIndex(m_fieldName) : -1;
}

db::ColumnKind FieldLink::columnKind() const
{
    const int index = fieldIndex();
    return index < 0 ? db::ColumnKind::Plain : m_query->columnKind(index);
}

QVariant FieldLink::value() const
{
    const int index = fieldIndex();
    return index < 0 ? QVariant() : m_query->field(index).asVariant();
}

void FieldLink::write(const QVariant &value)
{
    if (!m_query)
        throw db::DbError::usage(QString(), QStringLiteral("Controle sem consulta ligada: ") + m_control->objectName());
    // The control already shows what it writes; the echo must not reformat it under the cursor.
    QScopedValueRollback<bool> writing(m_writing, true);
    m_query->field(m_fieldName).setValue(value);
}

void FieldLink::controlChanged(const std::function<void()> &writeShown)
{
    if (m_displaying || !m_query)
        return;
    if (isReadOnly())
        refresh();
    else
        writeShown();
}

void FieldLink::refresh()
{
    for (DisplayHold *hold : std::as_const(liveHolds())) {
        if (hold->holds(this))
            return;
    }
    {
        QScopedValueRollback<bool> displaying(m_displaying, true);
        if (m_display)
            m_display();
    }
    if (m_applyReadOnly)
        m_applyReadOnly(isReadOnly());
}

void FieldLink::updateRecord()
{
    if (!m_commit || !canModify())
        return;
    try {
        m_commit();
    } catch (const ConversionError &e) {
        // The text refused is this field's: the focus goes back to it after the message.
        if (e.field())
            throw;
        throw ConversionError(e.message(), m_control);
    }
}

void FieldLink::updateRecord(db::Query &query)
{
    const QList<FieldLink *> links = liveLinks();
    for (FieldLink *link : links) {
        if (link->m_query == &query)
            link->updateRecord();
    }
}

void FieldLink::queryOpened()
{
    // A misspelt name would otherwise show as a field that is always blank.
    if (fieldIndex() < 0)
        qWarning("%s: the query has no field '%s'", qPrintable(m_control->objectName()), qPrintable(m_fieldName));
    refresh();
}

void FieldLink::fieldChanged(int field)
{
    if (!m_writing && field == fieldIndex())
        refresh();
}

DisplayHold::DisplayHold(const QList<db::Query *> &queries)
{
    for (FieldLink *link : std::as_const(liveLinks())) {
        if (link->m_query && queries.contains(link->m_query.data()))
            m_links.insert(link, Held{link->value()});
    }
    liveHolds().append(this);
}

DisplayHold::~DisplayHold()
{
    end(false);
}

void DisplayHold::showAll()
{
    end(true);
}

bool DisplayHold::holds(FieldLink *link)
{
    const auto it = m_links.find(link);
    if (it == m_links.end())
        return false;
    it->asked = true;
    return true;
}

void DisplayHold::end(bool all)
{
    if (m_ended)
        return;
    m_ended = true;
    liveHolds().removeOne(this);
    // In the order the links were made, as the controls show themselves otherwise.
    const QList<FieldLink *> links = liveLinks();
    for (FieldLink *link : links) {
        const auto it = m_links.constFind(link);
        if (it == m_links.cend() || !it->asked)
            continue;
        if (all || link->value() != it->value) {
            link->refresh();
        } else if (link->m_applyReadOnly) {
            // An outer hold keeps the read-only state as well.
            bool outer = false;
            for (DisplayHold *hold : std::as_const(liveHolds()))
                outer = outer || hold->holds(link);
            if (!outer)
                link->m_applyReadOnly(link->isReadOnly());
        }
    }
    m_links.clear();
}

} // namespace vetra::ui
