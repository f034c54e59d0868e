/*
 * Builds report selection windows: a horizontal frame whose left column holds the fields' rows
 * (form, grid or line) above a button row. The member's constructor adds date pickers, lists,
 * numbers, texts and option groups, and each adding method records its control in a list that
 * filter() reads back into a ReportFilter. The run button checks the required lists and the
 * period, then hands the filter to the member's run(). addFieldsGroup replaces the current rows
 * builder, so fields added after it go into the new group.
 */
#include "framework/ReportSelection.h"
#include "platform/ui/ConversionError.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/TabOrder.h"

#include "framework/Districts.h"
#include "framework/FormBuilder.h"
#include "platform/db/MainConnection.h"
#include "platform/db/Query.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Formats.h"
#include "platform/ui/MessageService.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace vetra::framework {

namespace {

// The first item of district and code lists; itemCode() reads it, like an empty item, as no
// choice.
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
    m_sides = new QHBoxLayout(this);
    m_layout = new QVBoxLayout;
    m_sides->addLayout(m_layout);
    if (fields == Fields::Grid)
        m_rows = std::make_unique<FormBuilder>(new QGridLayout, this);
    else if (fields == Fields::Line)
        m_rows = std::make_unique<FormBuilder>(new QHBoxLayout, this);
    else
        m_rows = std::make_unique<FormBuilder>(new QFormLayout, this);
    m_fields = m_rows->layout();
    m_layout->addLayout(m_fields);
    m_buttons = FormBuilder::buttonRow({});
    m_layout->addLayout(m_buttons);
    setFocusMove(vetra::ui::FocusMove::EnterMovesFocus);
}

ReportSelection::~ReportSelection() = default;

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
        // An empty or unreadable date gives an invalid QDate; the conversion error is caught
        // rather than passed on.
        return text.trimmed().isEmpty() ? QDate() : vetra::ui::toDate(text);
    } catch (const vetra::ui::ConversionError &) {
        return {};
    }
}

QStringList ReportSelection::monthNames(MonthCase letters)
{
    QStringList months{QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"),
                       QStringLiteral("Abril"),   QStringLiteral("Maio"),      QStringLiteral("Junho"),
                       QStringLiteral("Julho"),   QStringLiteral("Agosto"),    QStringLiteral("Setembro"),
                       QStringLiteral("Outubro"), QStringLiteral("Novembro"),  QStringLiteral("Dezembro")};
    if (letters == MonthCase::Upper) {
        for (QString &m : months)
            m = m.toUpper();
    }
    return months;
}

void ReportSelection::setFieldsGroup(const Control &group)
{
    QGroupBox *box = FormBuilder::makeGroup(this, group.name, group.label);
    // The rows' layout is taken out at its index, detached from its parent layout and set on the
    // new group box, which takes its place, so the fields keep their position.
    const int at = m_layout->indexOf(m_fields);
    m_layout->removeItem(m_fields);
    m_fields->setParent(nullptr);
    box->setLayout(m_fields);
    m_layout->insertWidget(at, box);
}

QGroupBox *ReportSelection::addFieldsGroup(const Control &group, Fields fields)
{
    QGroupBox *box = FormBuilder::makeGroup(this, group.name, group.label);
    const FormBuilder::Shape shape = fields == Fields::Grid ? FormBuilder::Shape::Grid
        : fields == Fields::Line                            ? FormBuilder::Shape::Line
                                                            : FormBuilder::Shape::Form;
    // A new builder replaces the old one: rows added afterwards go into this box, and the box is
    // placed just above the buttons.
    m_rows = std::make_unique<FormBuilder>(box, shape);
    m_fields = m_rows->layout();
    m_layout->insertWidget(m_layout->indexOf(m_buttons), box);
    return box;
}

void ReportSelection::addPeriod(const Control &start, const Control &end, const QDate &from, const QDate &to,
                                Period how)
{
    m_period = how;
    // Each picker shows the given date, or today when that date is invalid, on a row of its own.
    const auto picker = [this](const Control &c, const QDate &date) {
        auto *p = makeField<vetra::ui::DatePicker>(c.name);
        vetra::ui::showDate(p, date.isValid() ? date : QDate::currentDate());
        m_rows->row(c.label, p);
        return p;
    };
    m_start = picker(start, from);
    m_end = picker(end, to);
    // The pickers are held to from..to only for a bounded period whose two dates are valid and in
    // order; otherwise any date can be picked.
    if (how == Period::Bounded && from.isValid() && to.isValid() && from <= to) {
        m_start->setDateRange(from, to);
        m_end->setDateRange(from, to);
    }
}

QStringList ReportSelection::healthDistricts()
{
    QStringList rows;
    // The district names in the range the call is given, each trimmed, in the order districtRows
    // answers them.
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
    m_rows->row(list.label, m_district);
    return m_district;
}

QComboBox *ReportSelection::addCentralDistrictList(const Control &list, const QStringList &districts)
{
    return addChoiceList(list, QStringList{QStringLiteral("0000 - NEBU CENTRAL / CCZ")} + districts);
}

QComboBox *ReportSelection::addCodeList(const Control &list, const QString &sql, const QVariantMap &params)
{
    auto *box = makeField<QComboBox>(list.name);
    // An empty statement leaves the list empty for the member to fill later through fillCodeList.
    if (!sql.isEmpty())
        fillCodeList(box, sql, params);
    m_rows->row(list.label, box);
    m_lists << box;
    return box;
}

QComboBox *ReportSelection::addChoiceList(const Control &list, const QStringList &items, const QString &missing,
                                          Refusal how)
{
    auto *box = makeField<QComboBox>(list.name);
    box->addItems(items);
    // No item is selected at first, so a required list refuses until the user picks one.
    box->setCurrentIndex(-1);
    m_rows->row(list.label, box);
    m_lists << box;
    if (!missing.isEmpty())
        m_required.append({box, missing, how});
    return box;
}

void ReportSelection::addField(const QString &label, QWidget *field)
{
    if (label.isEmpty())
        m_rows->wide(field);
    else
        m_rows->row(label, field);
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

QLineEdit *ReportSelection::addNumber(const Control &field, int maxDigits)
{
    auto *edit = makeField<QLineEdit>(field.name);
    // maxDigits 4 gives [0-9]{0,4} and a four-character limit; zero or less allows any number of
    // digits.
    const QString digits = maxDigits > 0 ? QStringLiteral("[0-9]{0,%1}").arg(maxDigits) : QStringLiteral("[0-9]*");
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(digits), edit));
    if (maxDigits > 0)
        edit->setMaxLength(maxDigits);
    m_rows->row(field.label, edit);
    m_numbers << edit;
    return edit;
}

QLineEdit *ReportSelection::addText(const Control &field)
{
    auto *edit = makeField<QLineEdit>(field.name);
    m_rows->row(field.label, edit);
    m_texts << edit;
    return edit;
}

QComboBox *ReportSelection::addOwnDistrictList(const Control &list, int ownDistrict)
{
    QStringList items;
    for (const QString &item : healthDistricts()) {
        // ownDistrict 0 keeps every district; any other value keeps only the items whose code
        // equals it.
        if (ownDistrict == 0 || itemCode(item) == ownDistrict)
            items << item;
    }
    QComboBox *box = addChoiceList(list, items);
    // With an own district that matched, its first matching item is selected; with 0 or no match,
    // none is.
    box->setCurrentIndex(ownDistrict != 0 && !items.isEmpty() ? 0 : -1);
    return box;
}

QList<QRadioButton *> ReportSelection::addChoice(const Control &group, const QList<Choice> &choices)
{
    QList<Control> options;
    for (const Choice &c : choices)
        options << c.option;
    const QList<QRadioButton *> made = addOptions(group, options);
    // The options' group box, reached through the first button; choices must not be empty, since
    // made.first() needs a button.
    auto *box = qobject_cast<QGroupBox *>(made.first()->parentWidget());
    // Each option with its fields on a row of its own.
    auto *column = static_cast<QVBoxLayout *>(box->layout());
    for (int i = 0; i < choices.size(); ++i) {
        auto *row = new QHBoxLayout;
        // Each button leaves the column and starts a new row of its own, which is then appended to
        // the column.
        column->removeWidget(made.at(i));
        row->addWidget(made.at(i));
        for (QWidget *field : choices.at(i).fields) {
            // A field declared above leaves the fields' rows, with its caption, for its option's row.
            QLabel *caption = m_rows->labelOf(field);
            // A form layout holds caption and field as one row, so the row is taken out whole and
            // only its layout items are deleted, leaving the widgets for the new row; other
            // layouts give up the two widgets one by one.
            if (auto *form = qobject_cast<QFormLayout *>(m_fields); form && form->indexOf(field) >= 0) {
                const QFormLayout::TakeRowResult taken = form->takeRow(field);
                delete taken.labelItem;
                delete taken.fieldItem;
            } else {
                m_fields->removeWidget(field);
                if (caption)
                    m_fields->removeWidget(caption);
            }
            if (caption)
                row->addWidget(caption);
            row->addWidget(field);
            // Fields start disabled and follow their option: when it is toggled on they are
            // enabled, and when it is toggled off they are disabled.
            field->setEnabled(false);
        }
        if (!choices.at(i).note.isEmpty())
            row->addWidget(new QLabel(choices.at(i).note, box));
        row->addStretch(1);
        column->addLayout(row);
        const QList<QWidget *> fields = choices.at(i).fields;
        connect(made.at(i), &QRadioButton::toggled, this, [fields](bool on) {
            for (QWidget *field : fields)
                field->setEnabled(on);
        });
    }
    return made;
}

QList<QRadioButton *> ReportSelection::addOptions(const Control &group, const QList<Control> &options,
                                                  Qt::Orientation lined)
{
    QGroupBox *box = FormBuilder::makeGroup(this, group.name, group.label);
    QBoxLayout *column = lined == Qt::Horizontal ? static_cast<QBoxLayout *>(new QHBoxLayout(box))
                                                 : static_cast<QBoxLayout *>(new QVBoxLayout(box));
    QList<QRadioButton *> made;
    for (const Control &c : options) {
        auto *option = new QRadioButton(c.label, box);
        option->setObjectName(c.name);
        column->addWidget(option);
        made << option;
    }
    // m_options holds every option of every group in one sequence, and filter() reports the
    // checked one by its index there: with groups of three and two options, the second option of
    // the second group is 4.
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
    // The button closes with Rejected and is registered as the screen's cancel button, the one Esc
    // clicks.
    setCancelButton(button);
    return button;
}

QPushButton *ReportSelection::addSideButton(const QString &name, const QString &text)
{
    QPushButton *button = makeButton(name, text);
    // Side buttons go at the start of the button row, each after the earlier side buttons and
    // ahead of the other buttons.
    m_buttons->insertWidget(m_sideButtons++, button);
    return button;
}

void ReportSelection::putOptionsAboveFields()
{
    if (m_options.isEmpty())
        return;
    // Only the last option group moves: it goes above the fields' group box when the fields stand
    // in one, and above the rows' layout otherwise.
    QWidget *box = m_options.last()->parentWidget();
    m_layout->removeWidget(box);
    // The fields may stand in a group of their own.
    QWidget *fieldsBox = m_fields->parentWidget() != this ? m_fields->parentWidget() : nullptr;
    const int at = fieldsBox ? m_layout->indexOf(fieldsBox) : m_layout->indexOf(m_fields);
    // When neither is found, indexOf gives -1, and qMax puts the group at the top.
    m_layout->insertWidget(qMax(at, 0), box);
}

QList<QRadioButton *> ReportSelection::addOpenChoice(const Control &group, const QList<Choice> &choices, Tab tab)
{
    const QList<QRadioButton *> made = addChoice(group, choices);
    QList<QWidget *> order;
    // OptionsFirst lists every button before every field; EachWithItsFields puts each button just
    // before its own fields.
    if (tab == Tab::OptionsFirst)
        order = QList<QWidget *>(made.cbegin(), made.cend());
    // Unlike addChoice, the fields stay enabled whatever option is checked: the toggled
    // connections are removed and each field is enabled.
    for (QRadioButton *option : made)
        disconnect(option, &QRadioButton::toggled, this, nullptr);
    for (int i = 0; i < choices.size(); ++i) {
        if (tab == Tab::EachWithItsFields)
            order << made.at(i);
        for (QWidget *field : choices.at(i).fields) {
            field->setEnabled(true);
            order << field;
        }
    }
    vetra::ui::declareTabOrder(order);
    return made;
}

void ReportSelection::putOptionsInFields()
{
    if (m_options.isEmpty())
        return;
    QWidget *box = m_options.last()->parentWidget();
    m_layout->removeWidget(box);
    m_rows->wide(box);
}

void ReportSelection::addPanel(QWidget *panel)
{
    m_layout->addWidget(panel, 1);
}

void ReportSelection::addSidePanel(QWidget *panel, int fieldsShare, int panelShare)
{
    // The fields column takes fieldsShare of the width and the panel panelShare; 1 and 2 give the
    // panel two thirds.
    m_sides->setStretch(0, fieldsShare);
    m_sides->addWidget(panel, panelShare);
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
        // chosenItems gathers "/" and the item's text for each list with a code, the district
        // first and the other lists after it in the order added.
        if (f.district.code)
            f.chosenItems += QLatin1Char('/') + f.district.text;
    }
    for (const QComboBox *list : m_lists) {
        const ReportFilter::Item item = itemOf(list);
        f.lists.insert(list->objectName(), item);
        if (item.code)
            f.chosenItems += QLatin1Char('/') + item.text;
    }
    for (const QLineEdit *number : m_numbers) {
        bool ok = false;
        const qint64 value = number->text().trimmed().toLongLong(&ok);
        // A number counts only when its field is enabled and its text reads as an integer; an
        // empty or disabled field gives none.
        f.numbers.insert(number->objectName(),
                         number->isEnabled() && ok ? std::optional<qint64>(value) : std::nullopt);
    }
    for (const QLineEdit *text : m_texts)
        f.texts.insert(text->objectName(), text->text());
    for (int i = 0; i < m_options.size(); ++i) {
        // When several groups have a checked option, the last one in m_options decides.
        if (m_options.at(i)->isChecked())
            f.option = i;
    }
    return f;
}

void ReportSelection::runReport()
{
    if (!hasReport())
        return;
    // The required lists are checked in the order added; the first one without a selection is
    // refused, and nothing runs.
    for (const Required &r : m_required) {
        if (r.list->currentIndex() < 0) {
            refuse(r.list, r.missing, r.how);
            return;
        }
    }
    const ReportFilter f = filter();
    // Only a bounded period refuses a start after its end; any other period passes the dates to
    // run() as they are.
    if (m_period == Period::Bounded && f.start.isValid() && f.start > f.end) {
        refuse(m_start, QStringLiteral("A data de inicial não pode ser maior que a final."));
        return;
    }
    run(f);
}

} // namespace vetra::framework
