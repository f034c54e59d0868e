#pragma once
// The campaign registers (inquiries, operations, surveys, treatments): a mode-button register
// over one campaign table whose number is never typed on insert but taken as the highest + 1,
// with a description lookup, and whose every OK but a delete makes the campaign the session's
// current one once the statement went through. The members give the table, their fields, the
// values of their columns and what "current" means for them; the statements and the flow of
// each mode live here.

#include "framework/LookupDecl.h"
#include "framework/ModeButtonScreen.h"
#include "registers/records/campaigns/CampaignTable.h"

#include <QStringList>
#include <QVariantList>

class QEvent;

namespace vetra::ui {
class DateEdit;
class DatePicker;
}

namespace vetra::registers {

class CampaignRegister : public vetra::framework::ModeButtonScreen
{
    Q_OBJECT

public:
    // The campaign table: its number column and the other columns the screen writes, in the
    // order of columnValues(). Identifiers come from the members' fixed lists only.
    using Table = CampaignTable;

    // A description lookup over a campaign table, upper case as typed unless told otherwise.
    using Lookup = vetra::framework::LookupDecl;

    // The warnings on leaving one of the two days of a period; they never block OK.
    struct DayMessages
    {
        QString startInvalid;
        QString endInvalid;
        QString endBeforeStart;
    };

protected:
    CampaignRegister(int formNumber, const QString &caption, Table table, QWidget *parent = nullptr);

    TDBLookUpEdit *makeLookup(QWidget *parent, const Lookup &lookup);

    // Once, after setFields(): the number edit and the description the flow focuses.
    void setCampaignFields(QLineEdit *number, TDBLookUpEdit *description);
    // Fields locked in delete and consult mode besides the key.
    void setReviewLocked(const QList<QWidget *> &fields) { m_reviewLocked = fields; }
    // The number taken shows in the key edit while the insert runs (and stays the saved key).
    void setNumberShownOnInsert(bool shown) { m_numberShownOnInsert = shown; }
    // Leaving `number` for another control looks the row up through `lookup`.
    void chainLookup(QLineEdit *number, TDBLookUpEdit *lookup);
    // Leaving either day runs the period warnings.
    void watchDays(vetra::ui::DateEdit *start, vetra::ui::DateEdit *end, const DayMessages &messages);

    // The values of Table::columns, converted. Throwing here stops OK before a number is taken.
    virtual QVariantList columnValues() = 0;
    // The campaign with this number, as its fields now stand, becomes the session's current one.
    virtual void makeCurrent(const QString &number) = 0;

    // Key exit through the description lookup, whose selection fills the rest and is kept as the
    // row read (shownAsRead()); an unknown number shows notFound when it is not empty.
    void lookupKeyExit(const QString &notFound);
    // After a row was shown: OK in delete and consult mode, else the description.
    void focusAfterRecord();

    // A masked day edit, and a calendar picker that opens on today.
    static vetra::ui::DateEdit *makeDayEdit(QWidget *parent, const QString &name);
    static vetra::ui::DatePicker *makeDatePicker(QWidget *parent, const QString &name);

    // The day of a day edit for a statement (a blank day does not convert either), and a null
    // date for a blank or unconvertible one.
    static QDate dayOf(const vetra::ui::DateEdit *edit);
    static QDate validDay(const vetra::ui::DateEdit *edit);

    void HabilitaCampos() override;
    void IncluiRegistro() override;
    void AlteraRegistro() override;
    void ExcluiRegistro() override;
    void ConsultaRegistro() override;
    void selectByKey(vetra::db::Query &query) override;

private:
    void checkDays(bool leavingLastDay);

    Table m_table;
    QLineEdit *m_number = nullptr;
    TDBLookUpEdit *m_description = nullptr;
    QList<QWidget *> m_reviewLocked;
    bool m_numberShownOnInsert = false;
    vetra::ui::DateEdit *m_start = nullptr;
    vetra::ui::DateEdit *m_end = nullptr;
    DayMessages m_dayMessages;
};

} // namespace vetra::registers
