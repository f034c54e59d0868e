/*
 * Wraps one category combo, the sub-code caption and the sub-code edit. Items are loaded and
 * chosen with the combo's change signal kept quiet, and the chosen item is turned back into its
 * stored code through BulletinCategories. The typed sub-code is checked against the category's
 * register. The static helpers supply the captions and fixed item lists each bulletin screen
 * passes to showCode and setItems.
 */
#include "canine_survey/bulletin_parts/CategoryChoice.h"

#include "canine_survey/records/bulletin/BulletinCategories.h"
#include "canine_survey/records/bulletin/CanineCodes.h"
#include "platform/ui/QuietList.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace vetra::canine_survey {

CategoryChoice::CategoryChoice(QComboBox *list, QLabel *codeCaption, QLineEdit *code)
    : m_list(list)
    , m_caption(codeCaption)
    , m_code(code)
{
}

void CategoryChoice::setItems(const QStringList &items)
{
    // The guard lasts to the end of the method, so the clear, the add and the reset of the index
    // below all happen without the change signal.
    const vetra::ui::QuietList quiet(m_list);
    m_items = items;
    m_list->clear();
    m_list->addItems(items);
    // Index -1 leaves no item chosen, so chosen() returns empty until the user or select picks
    // one.
    m_list->setCurrentIndex(-1);
}

QString CategoryChoice::chosen() const
{
    // The code is taken from the shown text, not the index, so codeOf must recognise each item's
    // text.
    return m_list->currentIndex() < 0 ? QString() : BulletinCategories::codeOf(m_list->currentText());
}

void CategoryChoice::select(const QString &code)
{
    const vetra::ui::QuietList quiet(m_list);
    // The index is looked up in m_items, which setItems keeps equal to the combo's items, so it
    // lands on the matching entry.
    m_list->setCurrentIndex(BulletinCategories::indexOf(m_items, code));
}

void CategoryChoice::showCode(const QString &caption)
{
    m_caption->setText(caption);
    m_caption->setVisible(!caption.isEmpty());
    m_code->setVisible(!caption.isEmpty());
}

QString CategoryChoice::typedCode() const
{
    return m_code->text().trimmed();
}

bool CategoryChoice::codeRegistered(vetra::db::Database &db, const QString &userDistrict, int numinca) const
{
    // With no category chosen, chosen() is empty and that empty code is what is checked.
    return BulletinCategories::codeValid(db, chosen(), typedCode(), userDistrict, numinca);
}

QString CategoryChoice::fieldCaption(const QString &category)
{
    return BulletinCategories::rules(category).showsCode ? QStringLiteral("Código:") : QString();
}

QString CategoryChoice::olderCaption(const QString &category)
{
    if (category == QLatin1String("CE"))
        return QStringLiteral("Censitário");
    if (category == QLatin1String("RH"))
        return QStringLiteral("Raio");
    if (category == QLatin1String("AM"))
        return QStringLiteral("Amostral");
    return {};
}

QStringList CategoryChoice::olderItems(bool central)
{
    static const QStringList centralCodes{QStringLiteral("CA"), QStringLiteral("OC"), QStringLiteral("RC"),
                                          QStringLiteral("AD")};
    static const QStringList districtCodes{QStringLiteral("AM"), QStringLiteral("CE"), QStringLiteral("CP"),
                                           QStringLiteral("DE"), QStringLiteral("IN"), QStringLiteral("MO"),
                                           QStringLiteral("RH"), QStringLiteral("CA")};
    QStringList items;
    // CanineCodes::category is dereferenced as it is returned, so every code in both lists must be
    // known to it; "CA" appears in both.
    for (const QString &code : central ? centralCodes : districtCodes)
        items << CanineCodes::category(code)->shown;
    return items;
}

} // namespace vetra::canine_survey
