/*
 * Keeps the search's category-code filter as either one code typed in the field or a list chosen
 * in the multiple-category dialog, the field reading "VÁRIOS" to mark the list. choose runs the
 * dialog modally and its callback stores the handed codes in m_codes. chosen then writes the
 * marker and moves the dates. At search time applyTo reads the field to decide which of the two
 * goes into the filter.
 */
#include "canine_survey/search/CategoryCodesFilter.h"

#include "canine_survey/records/search/CanineSearchLists.h"
#include "canine_survey/search/TfrmMultiplosCodigoCategoria.h"
#include "platform/db/DbError.h"
#include "platform/db/MainConnection.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/FieldText.h"

#include <QLineEdit>

namespace vetra::canine_survey {

namespace {
const QString severalCodes = QStringLiteral("VÁRIOS");
}

CategoryCodesFilter::CategoryCodesFilter(QWidget *screen, QLineEdit *code, vetra::ui::DatePicker *from, vetra::ui::DatePicker *to)
    : QObject(screen)
    , m_screen(screen)
    , m_code(code)
    , m_from(from)
    , m_to(to)
{
}

bool CategoryCodesFilter::several() const
{
    // The text is trimmed first, so " VÁRIOS " still counts; any other text, an edited marker
    // included, is taken as a typed code.
    return m_code->text().trimmed() == severalCodes;
}

void CategoryCodesFilter::choose()
{
    TfrmMultiplosCodigoCategoria dialog(m_screen);
    // Only a hand-over replaces m_codes; a dialog shut by its close box leaves the earlier codes,
    // and chosen below runs on them again.
    dialog.receive({[this](const QList<CategoryCode> &codes) { m_codes = codes; }});
    dialog.exec();
    chosen();
}

void CategoryCodesFilter::chosen()
{
    // An empty list (Limpar, Cancelar) empties the field, which applyTo then reads as an empty
    // typed code; the dates stay.
    if (m_codes.isEmpty()) {
        m_code->clear();
        return;
    }
    vetra::ui::showText(m_code, severalCodes);
    // The dates span the chosen codes' inquiries; a failure keeps them.
    try {
        QList<int> numincas;
        for (const auto &c : std::as_const(m_codes))
            numincas << c.numinca;
        const DateSpan span = inquiriesSpan(vetra::db::mainConnection(), numincas);
        // Both ends must be valid, so a span with no inquiry dates changes neither picker.
        if (span.from.isValid() && span.to.isValid()) {
            vetra::ui::showDate(m_from, span.from);
            vetra::ui::showDate(m_to, span.to);
        }
    } catch (const std::exception &) {
        vetra::db::rethrowDatabaseError();
    }
}

void CategoryCodesFilter::applyTo(CanineSearchFilter &filter)
{
    if (several()) {
        filter.categoryCodes = m_codes;
        return;
    }
    // From here codes() returns an empty list too.
    m_codes.clear();
    filter.categoryCode = m_code->text().trimmed();
}

} // namespace vetra::canine_survey
