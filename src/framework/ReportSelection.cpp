#include "framework/ReportSelection.h"

#include "framework/Districts.h"
#include "platform/db/MainConnection.h"
#include "platform/db/Query.h"
#include "platform/ui/Formats.h"
#include "platform/ui/MessageService.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vetra::framework {

namespace {

const QString allItem = QStringLiteral("Todos");

ReportFilter::Item itemOf(const QComboBox *list)
{
    const QString text = list->currentText();
    return {ReportSelection::itemCode(text), text, list->currentIndex()};
}

} // namespace

ReportSelection::ReportSelection(const QString &caption, QWidget *parent, Fields fields)
    : vetra::ui::Screen(parent)
{
    setWindowTitle(caption);
    m_layout = new QVBoxLayout(this);
    if (fields == Fields::Grid) {
        m_grid = new QGridLayout;
        m_fields = m_grid;
    } else {
        m_form = new QFormLayout;
        m_fields = m_form;
    }
    m_layout->addLayout(m_fields);
    m_buttons = new QHBoxLayout;
    m_buttons->addStretch(1);
    m_layout->addLayout(m_buttons);
    setFocusMove(vetra::ui::FocusMove::EnterMovesFocus);
}

void ReportSelection::addField(QLabel *label, QWidget *field)
{
    if (m_grid) {
        m_grid->addWidget(label, m_gridRows, 0);
        m_grid->addWidget(field, m_gridRows++, 1);
    } else {
        m_form->addRow(label, field);
    }
}

std::optional<int> ReportSelection::itemCode(const QString &item)
{
    const QString text = item.trimmed();
    if (text.isEmpty() || text == allItem)
        return std::nullopt;
    bool ok = false;
    const int code = text.section(QStringLiteral(" - "), 0, 0).trimmed().toInt(&ok);
    return ok ? std::optional<int>(code) : std::nullopt;
}

QDate ReportSelection::sessionDate(const QString &text)
{
    try {
        return text.trimmed().isEmpty() ? QDate() : vetra::ui::toDate(text);
    } catch (...) {
        return {};
    }
}

void ReportSelection::addPeriod(const Control &start, const Control &end, const QDate &from, const QDate &to)
{
    const auto picker = [this](const Control &c, const QDate &date) {
        auto *p = makeField<QDateEdit>(c.name);
        p->setCalendarPopup(true);
        p->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        p->setDate(date.isValid() ? date : QDate::currentDate());
        addField(makeLabel(c.label, p), p);
        return p;
    };
    m_start = picker(start, from);
    m_end = picker(end, to);
    if (from.isValid() && to.isValid() && from <= to) {
        m_start->setDateRange(from, to);
        m_end->setDateRange(from, to);
    }
}

QStringList ReportSelection::healthDistricts()
{
    QStringList rows;
    for (const DistrictRow &d : districtRows(vetra::db::mainConnection(), {.from = 1000, .to = 9000}))
        rows << d.name.trimmed();
    return rows;
}

QComboBox *ReportSelection::addDistrictList(const Control &list, const QStringList &extraItems)
{
    m_district = makeField<QComboBox>(list.name);
    m_district->addItem(allItem);
    m_district->addItems(healthDistricts());
    m_district->addItems(extraItems);
    m_district->setCurrentIndex(0);
    addField(makeLabel(list.label, m_district), m_district);
    return m_district;
}

QComboBox *ReportSelection::addCodeList(const Control &list, const QString &sql, const QVariantMap &params)
{
    auto *box = makeField<QComboBox>(list.name);
    if (!sql.isEmpty())
        fillCodeList(box, sql, params);
    addField(makeLabel(list.label, box), box);
    m_lists << box;
    return box;
}

QComboBox *ReportSelection::addChoiceList(const Control &list, const QStringList &items, const QString &missing)
{
    auto *box = makeField<QComboBox>(list.name);
    box->addItems(items);
    box->setCurrentIndex(-1);
    addField(makeLabel(list.label, box), box);
    m_lists << box;
    if (!missing.isEmpty())
        m_required.append({box, missing});
    return box;
}

void ReportSelection::fillCodeList(QComboBox *list, const QString &sql, const QVariantMap &params)
{
    vetra::db::Query q(QStringLiteral("Vetra_ZPDR"));
    q.setSql(sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.bind(it.key(), it.value());
    q.open();
    list->clear();
    list->addItem(allItem);
    for (q.first(); !q.eof(); q.next())
        list->addItem(q.field(0).asString().trimmed() + QStringLiteral(" - ") + q.field(1).asString().trimmed());
}

QList<QRadioButton *> ReportSelection::addOptions(const Control &group, const QList<Control> &options)
{
    auto *box = new QGroupBox(group.label, this);
    box->setObjectName(group.name);
    auto *column = new QVBoxLayout(box);
    QList<QRadioButton *> made;
    for (const Control &c : options) {
        auto *option = new QRadioButton(c.label, box);
        option->setObjectName(c.name);
        column->addWidget(option);
        made << option;
    }
    m_options << made;
    m_layout->insertWidget(m_layout->indexOf(m_buttons), box);
    return made;
}

QLabel *ReportSelection::addHeading(const QString &name)
{
    auto *heading = new QLabel(this);
    heading->setObjectName(name);
    m_layout->insertWidget(m_layout->indexOf(m_fields), heading);
    return heading;
}

QPushButton *ReportSelection::addRunButton(const QString &name, const QString &text)
{
    QPushButton *button = makeButton(name, text);
    m_buttons->addWidget(button);
    connect(button, &QPushButton::clicked, this, &ReportSelection::runReport);
    return button;
}

QPushButton *ReportSelection::addCloseButton(const QString &name, const QString &text)
{
    QPushButton *button = makeButton(name, text);
    m_buttons->addWidget(button);
    connect(button, &QPushButton::clicked, this, &QDialog::reject);
    setCancelButton(button);
    return button;
}

ReportFilter ReportSelection::filter() const
{
    ReportFilter f;
    if (m_start) {
        f.start = m_start->date();
        f.end = m_end->date();
    }
    if (m_district) {
        f.district = itemOf(m_district);
        if (f.district.code)
            f.chosenItems += QLatin1Char('/') + f.district.text;
    }
    for (const QComboBox *list : m_lists) {
        const ReportFilter::Item item = itemOf(list);
        f.lists.insert(list->objectName(), item);
        if (item.code)
            f.chosenItems += QLatin1Char('/') + item.text;
    }
    for (int i = 0; i < m_options.size(); ++i) {
        if (m_options.at(i)->isChecked())
            f.option = i;
    }
    return f;
}

void ReportSelection::runReport()
{
    if (!hasReport())
        return;
    for (const auto &[list, missing] : m_required) {
        if (list->currentIndex() < 0) {
            refuse(list, missing);
            return;
        }
    }
    const ReportFilter f = filter();
    if (f.start.isValid() && f.start > f.end) {
        vetra::ui::messages().info(QStringLiteral("A data de inicial não pode ser maior que a final."), this);
        return;
    }
    run(f);
}

} // namespace vetra::framework
