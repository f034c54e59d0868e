/*
 * Builds an inquiry register from an Inquiry declaration, which supplies the names, caption,
 * table, categories and messages. The screen has a number, an endemic disease (LV or LTA), an
 * editable category, a description lookup and a period of two calendar pickers. columnValues and
 * showRecord both follow the table's column order: description, disease, category, start, end. The
 * base CampaignRegister runs every write; this class validates the fields and moves values between
 * the widgets and the row.
 */
#include "registers/campaigns/InquiryRegister.h"

#include "platform/db/Query.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/FieldText.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace vetra::registers {

InquiryRegister::InquiryRegister(const Inquiry &inquiry, QWidget *parent)
    : CampaignRegister(inquiry.formNumber, inquiry.caption, inquiry.table, parent), m_inquiry(inquiry)
{
    setObjectName(inquiry.objectName);
    auto *group = new QGroupBox(this);
    auto *grid = new QGridLayout(group);
    m_number = new QLineEdit(group);
    m_number->setObjectName(inquiry.numberName);
    m_endemia = new QComboBox(group);
    m_endemia->setObjectName(QStringLiteral("cbbTip_Endm"));
    m_endemia->addItems({QStringLiteral("LV"), QStringLiteral("LTA")});
    m_categoria = new QComboBox(group);
    m_categoria->setObjectName(QStringLiteral("cbbTip_Catg"));
    // The category can be typed freely, but NoInsert keeps a typed value out of the list;
    // currentText() then returns the typed text.
    m_categoria->setEditable(true);
    m_categoria->setInsertPolicy(QComboBox::NoInsert);
    m_categoria->addItems(inquiry.categories);
    m_description = makeLookup(group, inquiry.description);

    auto *period = new QGroupBox(QStringLiteral("Período"), group);
    auto *days = new QHBoxLayout(period);
    m_start = makeDatePicker(period, inquiry.startName);
    m_end = makeDatePicker(period, inquiry.endName);
    days->addWidget(makeLabel(QStringLiteral("Início:"), m_start));
    days->addWidget(m_start);
    days->addWidget(makeLabel(QStringLiteral("Final:"), m_end));
    days->addWidget(m_end);

    grid->addWidget(makeLabel(QStringLiteral("Nº:"), m_number), 0, 0);
    grid->addWidget(m_number, 0, 1);
    grid->addWidget(makeLabel(QStringLiteral("Tipo da Endemia:"), m_endemia), 1, 0);
    grid->addWidget(m_endemia, 1, 1);
    grid->addWidget(makeLabel(QStringLiteral("Categoria:"), m_categoria), 2, 0);
    grid->addWidget(m_categoria, 2, 1);
    grid->addWidget(makeLabel(QStringLiteral("Descrição:"), m_description), 3, 0);
    grid->addWidget(m_description, 3, 1);
    grid->addWidget(period, 4, 0, 1, 2);
    grid->setColumnStretch(1, 1);

    // The number is never typed on insert, so the insert-mode texts of the key exit never show.
    setKeyMessages({QString(), inquiry.notFound, QString()});
    setFields(m_number, {m_description, m_endemia, m_categoria}, group);
    setCampaignFields(m_number, m_description);
    setReviewLocked({m_endemia, m_categoria});
    // ClickFocus keeps Tab from landing on the number, so it is reached only by clicking.
    m_number->setFocusPolicy(Qt::ClickFocus);
    // An empty initialCategory leaves the category text blank.
    if (!inquiry.initialCategory.isEmpty())
        m_categoria->setEditText(inquiry.initialCategory);
}

QString InquiryRegister::description() const
{
    return m_description->text();
}

QDate InquiryRegister::startDay() const
{
    return m_start->date();
}

QDate InquiryRegister::endDay() const
{
    return m_end->date();
}

// Only the number and the description; the endemic disease and the category keep the state
// the last mode gave them.
void InquiryRegister::DesabilitaCampos()
{
    // The two states are read before the base call and set back after it, so whatever the base
    // does to these two widgets is undone.
    const bool endemia = m_endemia->isEnabled();
    const bool categoria = m_categoria->isEnabled();
    CampaignRegister::DesabilitaCampos();
    m_endemia->setEnabled(endemia);
    m_categoria->setEnabled(categoria);
}

// The days keep their values.
void InquiryRegister::LimpaCampos()
{
    CampaignRegister::LimpaCampos();
    // The typed category text is blanked after the base clear.
    m_categoria->setEditText(QString());
}

bool InquiryRegister::ValidaCampos()
{
    // Checks run in screen order and stop at the first failure, which gets the focus.
    if (m_description->text().trimmed().isEmpty())
        return refuse(m_description, m_inquiry.descriptionInvalid);
    if (m_endemia->currentText().trimmed().isEmpty())
        return refuse(m_endemia, QStringLiteral("Tipo de Endemia inválido."));
    if (m_categoria->currentText().trimmed().isEmpty())
        return refuse(m_categoria, QStringLiteral("Tipo de Categoria inválido."));
    // For example, start 10/03/2001 with end 01/03/2001 fails here and focuses the start.
    if (m_end->date() < m_start->date())
        return refuse(m_start, QStringLiteral("Período Inválido: data de início maior do que data de fim."));
    return true;
}

QVariantList InquiryRegister::columnValues()
{
    // The order must match m_inquiry.table.columns, which showRecord reads by the same indices 0
    // to 4.
    return {m_description->text(), m_endemia->currentText(), m_categoria->currentText(), m_start->date(),
            m_end->date()};
}

void InquiryRegister::showRecord(vetra::db::Query &query)
{
    const QStringList &columns = m_inquiry.table.columns;
    vetra::ui::showText(m_number, query.field(m_inquiry.table.key).asString());
    vetra::ui::showText(m_description, query.field(columns.at(0)).asString());
    // A disease other than LV or LTA gives -1 from findText, leaving no selection, and
    // ValidaCampos then refuses it.
    m_endemia->setCurrentIndex(m_endemia->findText(query.field(columns.at(1)).asString().trimmed()));
    // The category is set as text, so a value not in the list still shows.
    m_categoria->setEditText(query.field(columns.at(2)).asString().trimmed());
    vetra::ui::showDate(m_start, query.field(columns.at(3)).asDate());
    vetra::ui::showDate(m_end, query.field(columns.at(4)).asDate());
}

} // namespace vetra::registers
