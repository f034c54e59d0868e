/*
 * Runs the insert, change, delete and consult flow shared by the campaign registers, over one
 * CampaignTable that executes the statements. A derived screen builds its widgets, then declares
 * them through setFields, setCampaignFields, setReviewLocked, chainLookup and watchDays.
 * columnValues gives the values in the table's column order, and makeCurrent publishes the
 * campaign. Choosing a description records the chosen row as the row read, and change and delete
 * hand that row, cut to the table's columns, to the table along with the new values.
 */
#include "registers/campaigns/CampaignRegister.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/ConversionError.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/FieldValues.h"
#include "platform/ui/Formats.h"
#include "framework/UpperCaseValidator.h"

#include <QLineEdit>
#include <QPushButton>

namespace vetra::registers {

namespace {

// The first day the service recorded campaigns.
const QDate implantacao(1998, 1, 1);

} // namespace

// The table is moved in. m_number and m_description stay null until setCampaignFields, which every
// mode method needs first.
CampaignRegister::CampaignRegister(int formNumber, const QString &caption, Table table, QWidget *parent)
    : ModeButtonScreen(formNumber, caption, parent), m_table(std::move(table))
{
}

TDBLookUpEdit *CampaignRegister::makeLookup(QWidget *parent, const Lookup &lookup)
{
    return vetra::framework::makeLookupEdit(parent, lookup);
}

void CampaignRegister::setCampaignFields(QLineEdit *number, TDBLookUpEdit *description)
{
    m_number = number;
    m_description = description;
    description->setOnSelect([this](TDBLookUpEdit &sender, const QString &, QString &, QString &) {
        if (vetra::db::Query *row = sender.LookUpQuery()) {
            // The row chosen is the one a change or a delete then finds as it was read.
            setShownAsRead(vetra::db::AsRead::fromCurrentRow(*row, row->fieldNames()));
            showRecord(*row);
        }
    });
}

void CampaignRegister::chainLookup(QLineEdit *number, TDBLookUpEdit *lookup)
{
    // The callback returns true whether or not the number is found, and leaving for Cancel or
    // Finish skips the lookup.
    onLeave(number, [number, lookup] {
        if (!number->text().trimmed().isEmpty())
            lookup->SearchByReturnField();
        return true;
    }, {bitCancelar, bitFinalizar});
}

void CampaignRegister::watchDays(vetra::ui::DateEdit *start, vetra::ui::DateEdit *end, const DayMessages &messages)
{
    m_start = start;
    m_end = end;
    m_dayMessages = messages;
    // A warning moves the focus between the days itself; that move is no leaving of its own.
    onLeave(start, [this] { checkDays(false); return true; }, {bitCancelar, bitFinalizar});
    // The end day's check passes true, which reports a missing day of either kind with the end
    // message.
    onLeave(end, [this] { checkDays(true); return true; }, {bitCancelar, bitFinalizar});
}

vetra::ui::DateEdit *CampaignRegister::makeDayEdit(QWidget *parent, const QString &name)
{
    auto *edit = new vetra::ui::DateEdit(parent);
    edit->setObjectName(name);
    return edit;
}

vetra::ui::DatePicker *CampaignRegister::makeDatePicker(QWidget *parent, const QString &name)
{
    auto *picker = new vetra::ui::DatePicker(QDate::currentDate(), parent);
    picker->setObjectName(name);
    return picker;
}

QDate CampaignRegister::dayOf(const vetra::ui::DateEdit *edit)
{
    const QDate day = edit->date();
    if (!day.isValid())
        throw vetra::ui::ConversionError(QStringLiteral("'%1' não é uma data válida").arg(edit->text()),
                                         const_cast<vetra::ui::DateEdit *>(edit));
    return day;
}

QDate CampaignRegister::validDay(const vetra::ui::DateEdit *edit)
{
    try {
        return edit->date();
    } catch (const vetra::ui::ConversionError &) {
        return {};
    }
}

void CampaignRegister::HabilitaCampos()
{
    ModeButtonScreen::HabilitaCampos();
    const QString mode = vModo();
    if (mode == QLatin1String("i")) {
        m_number->setEnabled(false);
        m_description->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (mode == QLatin1String("e") || mode == QLatin1String("c")) {
        // The list comes from setReviewLocked; the key is handled by the base.
        for (QWidget *field : std::as_const(m_reviewLocked))
            field->setEnabled(false);
    }
    m_number->setFocus(Qt::OtherFocusReason);
}

void CampaignRegister::IncluiRegistro()
{
    if (!ValidaCampos())
        return;
    // columnValues may throw. It runs before insertNumbered, so a bad value stops OK with no
    // number taken; typedKey is kept to be put back if no number is kept.
    const QVariantList values = columnValues();
    const QString typedKey = m_number->text();
    vetra::db::Database &db = queZPDR().database();
    const auto number = insertNumbered(
        m_table.name, [&, this] { return m_table.highest(db); },
        [&, this](qint64 n) {
            // The number shows only when the derived screen asked for it with
            // setNumberShownOnInsert.
            if (m_numberShownOnInsert)
                vetra::ui::showText(m_number, QString::number(n));
            m_table.insert(db, n, values);
        });
    if (!number) {
        vetra::ui::showText(m_number, typedKey);
        return;
    }
    makeCurrent(QString::number(*number));
    GuardaChave();
    LimpaCampos();
    m_description->setFocus(Qt::OtherFocusReason);
}

void CampaignRegister::AlteraRegistro()
{
    if (!ValidaCampos())
        return;
    const QString number = m_number->text().trimmed();
    const QVariantList values = columnValues();
    // The update gets the new values and the row as read, restricted to the table's columns. If it
    // throws, makeCurrent and the clearing below are not reached.
    m_table.update(queZPDR().database(), vetra::ui::toInt(number), values, shownAsRead().only(m_table.columns));
    makeCurrent(number);
    LimpaCampos();
    RestauraChave();
    HabilitaCampos();
    m_number->setFocus(Qt::OtherFocusReason);
}

void CampaignRegister::ExcluiRegistro()
{
    // There is no ValidaCampos here: the number comes straight from the key edit, and the row as
    // read is handed to remove with it.
    m_table.remove(queZPDR().database(), vetra::ui::toInt(m_number), shownAsRead().only(m_table.columns));
    LimpaCampos();
    GuardaChave();
    HabilitaCampos();
    m_number->setFocus(Qt::OtherFocusReason);
}

// Nothing is written; the campaign shown becomes the current one.
void CampaignRegister::ConsultaRegistro()
{
    const QString number = m_number->text().trimmed();
    // An unknown number leaves the description empty: nothing to make current then.
    if (!number.isEmpty() && !m_description->text().isEmpty())
        makeCurrent(number);
}

void CampaignRegister::selectByKey(vetra::db::Query &query)
{
    // The key edit's number, converted with toInt, goes to the table, which writes the select into
    // query.
    m_table.selectByNumber(query, vetra::ui::toInt(m_number));
}

void CampaignRegister::lookupKeyExit(const QString &notFound)
{
    if (m_number->text().trimmed().isEmpty())
        return;
    // The row as read is cleared first, so a number that finds nothing leaves no earlier row
    // behind for a change or delete; a found row is set again by the description's selection
    // handler.
    setShownAsRead({});
    m_description->SearchByReturnField();
    // An empty description after the search means the number was not found; the refusal shows only
    // when the screen supplied a message.
    if (!notFound.isEmpty() && m_description->text().isEmpty())
        refuse(m_number, notFound);
}

void CampaignRegister::focusAfterRecord()
{
    if (vModo() == QLatin1String("e") || vModo() == QLatin1String("c"))
        bitAtualizar->setFocus(Qt::OtherFocusReason);
    else
        m_description->setFocus(Qt::OtherFocusReason);
}

void CampaignRegister::checkDays(bool leavingLastDay)
{
    // Warnings go through refuse, which focuses the field; its result is dropped, so OK is never
    // blocked.
    auto warn = [this](const QString &text, QWidget *field) { refuse(field, text); };
    const QDate start = validDay(m_start);
    const QDate end = validDay(m_end);
    // Leaving the start day with 15/06/1997 warns with the fixed implantação text. Leaving the end
    // day with start 10/03/2001 and end 01/03/2001 passes the first test, then warns
    // endBeforeStart on the start day.
    if (leavingLastDay) {
        if (!start.isValid() || !end.isValid())
            return warn(m_dayMessages.endInvalid, m_end);
    } else {
        if (!start.isValid())
            return warn(m_dayMessages.startInvalid, m_start);
        if (start < implantacao)
            return warn(QStringLiteral("Data inicial menor que de implantação"), m_start);
    }
    if (end.isValid() && start > end)
        warn(m_dayMessages.endBeforeStart, m_start);
}

} // namespace vetra::registers
