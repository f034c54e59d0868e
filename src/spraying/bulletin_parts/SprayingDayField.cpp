#include "spraying/bulletin_parts/SprayingDayField.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/ui/ConversionError.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Screen.h"
#include "spraying/bulletin_parts/BulletinHeaderScreen.h"
#include "spraying/records/bulletins/SprayingBulletins.h"

#include <QMessageBox>
#include <algorithm>
#include <utility>

namespace vetra::spraying {

namespace {
const QString dayColumn = QStringLiteral("datborr");
const QString weekColumn = QStringLiteral("semepid");
} // namespace

SprayingDayField::SprayingDayField(QWidget *screen, vetra::ui::DbEdit *day, vetra::db::Query &header,
                                   std::function<bool()> editing)
    : QObject(screen)
    , m_screen(screen)
    , m_day(day)
    , m_header(header)
    , m_editing(std::move(editing))
{
    vetra::ui::FieldHooks &hooks = vetra::ui::FieldHooks::of(this);
    hooks.onFocusIn(day, [this] { entered(); });
    // Left by the user only: a box or another window coming up leaves the day as it is.
    hooks.onFocusOut(day, [this] { left(); }, vetra::ui::FieldHooks::FocusChange::WithinWindow);
    hooks.onEnterCheck(day, [this] { return enteredDay(); });
}

bool SprayingDayField::typedIsDay() const
{
    try {
        m_day->typedValue();
        return true;
    } catch (const vetra::ui::ConversionError &) {
        return false;
    }
}

bool SprayingDayField::enteredDay()
{
    if (!m_editing() || typedIsDay())
        return true;
    // A text that is no day ("31/02/2026") is dropped, edit and field, and typed again here.
    m_day->setInputMask(QString());
    m_day->clear();
    m_header.field(dayColumn).setNull();
    m_day->setInputMask(QStringLiteral("!99/99/9999;_"));
    m_day->setCursorPosition(0);
    return false;
}

bool SprayingDayField::blankDay() const
{
    // The blank mask leaves only its separators.
    const QString text = m_day->text();
    return std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
}

void SprayingDayField::entered()
{
    if (!m_editing() || !m_day->inputMask().isEmpty())
        return;
    m_day->setInputMask(QStringLiteral("!99/99/9999;_"));
    if (blankDay())
        m_day->setCursorPosition(0);
}

void SprayingDayField::left()
{
    if (!m_editing())
        return;
    try {
        m_day->typedValue();
    } catch (const vetra::ui::ConversionError &e) {
        // The field still holds the last day that converted: no week for a day that is not there.
        // What was typed stays, told as no date (once: left again as it is, it lets the user go).
        m_header.field(weekColumn).setNull();
        if (std::exchange(m_toldNoDay, m_day->text()) != m_day->text())
            vetra::ui::messages().error(e.message(), m_screen);
        return;
    }
    m_toldNoDay.clear();
    vetra::ui::MessageService &box = vetra::ui::messages();
    const QDate day = m_header.field(dayColumn).asDateTime().date();
    if (day.isValid()) {
        // A database error is no failure of the dates' rules: it goes on to the error box, which
        // brings the focus back to the date.
        try {
            const auto period = operationPeriod(m_header.database(), BulletinHeaderScreen::operation());
            if (!period || !period->contains(day)) {
                box.info(period ? period->rangeMessage() : QStringLiteral("Inquérito não encontrado!"), m_screen);
                m_header.field(dayColumn).setNull();
                return;
            }
        } catch (const std::exception &) {
            vetra::db::rethrowDatabaseError();
            box.info(QStringLiteral("Erro na data de borrifação."), m_screen);
            m_header.field(dayColumn).setNull();
            return;
        }
    }
    findWeek();
    if (blankDay())
        m_header.field(weekColumn).setNull();
}

void SprayingDayField::findWeek()
{
    const QDate day = m_header.field(dayColumn).asDateTime().date();
    if (blankDay() || !day.isValid())
        return;
    const std::optional<QString> label = weekLabelOf(m_header.database(), day);
    if (label) {
        m_header.field(weekColumn).setValue(*label);
        return;
    }
    vetra::ui::messages().question(QStringLiteral("Verifique a data da operação de inseticida.\rSemana não encontrada!"),
                                   QMessageBox::Ok, QMessageBox::NoButton, m_screen);
    m_header.field(weekColumn).setNull();
}

std::optional<FieldRefusal> SprayingDayField::check()
{
    if (blankDay())
        return FieldRefusal{m_day, QStringLiteral("Digite a data da coleta!")};
    // A text that is no date is told as such, not held to the period.
    QDate day;
    try {
        day = m_day->typedValue().toDate();
    } catch (const vetra::ui::ConversionError &e) {
        return FieldRefusal{m_day, e.message()};
    }
    // A date the exit check never saw (typed and saved at once) is held to the period too.
    const auto period = operationPeriod(m_header.database(), BulletinHeaderScreen::operation());
    if (!period)
        return FieldRefusal{m_day, QStringLiteral("Inquérito não encontrado!")};
    if (!period->contains(day))
        return FieldRefusal{m_day, period->rangeMessage()};
    // The week stored is the one of the day stored: a save by the tool bar or a shortcut never
    // leaves the field, so the week found on leaving may belong to the day typed over.
    const std::optional<QString> label = weekLabelOf(m_header.database(), day);
    if (!label) {
        m_header.field(weekColumn).setNull();
        return FieldRefusal{m_day, QStringLiteral("Semana epidemiológica inválida!")};
    }
    m_header.field(weekColumn).setValue(*label);
    return std::nullopt;
}

} // namespace vetra::spraying
