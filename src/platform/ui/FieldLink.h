#pragma once
// Binds one control to one field of a Query: what every data-aware control shares.

#include "platform/db/FieldValue.h"
#include "platform/db/Query.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>

class QWidget;

namespace vetra::ui {

// A control owns one link (a child of the control). The link shows the current row's value
// through the control's display function whenever the query opens, scrolls, changes state,
// posts, deletes or sees a field change, and blanks it when the query closes. The control is
// read-only unless the query is inserting or editing a row: fields never start an edit by
// themselves, the screen's Novo or Alterar does.
//
// Controls write what they show, at once, however it got there: typed, set by the program, or
// set by an assistive tool through the accessibility interface. Each control reports a change of
// its value through controlChanged(); the link's own display is not such a change. A control
// whose text must be
// converted (dates, numbers) may hold text that is not in the field yet; its commit function,
// run by updateRecord(), writes it or throws ConversionError. Query::post() cannot tell the
// controls, so whoever posts calls updateRecord(query) first: the dataset actions, the
// navigator and the grid do; code that calls post() itself must too.
//
// A field name the open query lacks leaves the control blank and read-only (with a warning).
class DisplayHold;

class FieldLink : public QObject
{
    Q_OBJECT

public:
    explicit FieldLink(QWidget *control);
    ~FieldLink() override;

    // Shows the control's value from the field; never writes.
    void setDisplay(std::function<void()> display) { m_display = std::move(display); }
    // Makes the control read-only (true) or editable (false).
    void setReadOnlyFunction(std::function<void(bool)> apply) { m_applyReadOnly = std::move(apply); }
    // Writes text the control still holds unconverted; may throw ConversionError.
    void setCommit(std::function<void()> commit) { m_commit = std::move(commit); }

    // The query must outlive the binding or be destroyed first (the link then lets go).
    void bind(db::Query &query, const QString &fieldName);
    db::Query *query() const { return m_query; }
    QString fieldName() const { return m_fieldName; }

    // Keeps the control read-only whatever the query's state (a code the program assigns).
    void setReadOnly(bool readOnly);
    // The control's state now: read-only by choice or because the field cannot change.
    bool isReadOnly() const { return m_readOnly || !canModify(); }
    // The query is open, has the field and is inserting or editing a row.
    bool canModify() const;

    // -1 while unbound, closed, or when the query has no such field.
    int fieldIndex() const;
    db::ColumnKind columnKind() const;
    // The current row's value (the row being edited while editing); null when there is none.
    QVariant value() const;

    // Puts value in the field. Throws db::DbError when the query is not inserting or editing.
    void write(const QVariant &value);
    // True while the display function runs: a control ignores its own change signals then.
    bool isDisplaying() const { return m_displaying; }
    // The control's value changed by any means. While the row can take it, writeShown puts the
    // shown value into the field; otherwise the field is shown again, so the control never
    // shows what will not be saved. Does nothing while displaying or unbound.
    void controlChanged(const std::function<void()> &writeShown);
    // Shows the field again and re-applies read-only (after a control changes its items, say).
    void refresh();

    // Runs this control's commit when the query is inserting or editing; a text it refuses is
    // thrown as a ConversionError naming the control.
    void updateRecord();
    // Runs the commit of every control bound to query; the first failure is thrown.
    static void updateRecord(db::Query &query);

private:
    friend class DisplayHold;

    void queryOpened();
    void fieldChanged(int field);

    QWidget *m_control;
    QPointer<db::Query> m_query;
    QString m_fieldName;
    bool m_readOnly = false;
    bool m_displaying = false;
    bool m_writing = false;
    std::function<void()> m_display;
    std::function<void(bool)> m_applyReadOnly;
    std::function<void()> m_commit;
};

// Holds the controls bound to some queries as they stand while it lives: they show nothing new
// and keep their read-only state. A save tried and refused posts the row, rolls back and puts
// back what was typed; held around it, every control is left exactly as the user left it (text,
// caret, selection), what a control holds unconverted included. When the hold ends, a control
// whose field then holds another value than when the hold began is shown afresh; the others keep
// what they show. showAll() ends it showing every control afresh, as a save that went through
// does. Holds may nest.
class DisplayHold
{
public:
    explicit DisplayHold(const QList<db::Query *> &queries);
    ~DisplayHold();
    DisplayHold(const DisplayHold &) = delete;
    DisplayHold &operator=(const DisplayHold &) = delete;

    void showAll();

private:
    friend class FieldLink;

    struct Held
    {
        QVariant value;
        bool asked = false;
    };
    // Whether link is held here; a refresh it asked for is then noted for the end.
    bool holds(FieldLink *link);
    void end(bool all);

    QHash<FieldLink *, Held> m_links;
    bool m_ended = false;
};

} // namespace vetra::ui
