#pragma once
// The report-selection family: a period, a district and a few lists or options chosen for one
// report, handed to it as a ReportFilter value when the user asks for the preview. A member
// declares its controls in its constructor and says in run() what the filter opens:
//
//   TfrmSelRelFoo::TfrmSelRelFoo(QWidget *parent) : ReportSelection(QStringLiteral("Seleção de Relatório"), parent)
//   {
//       setObjectName(QStringLiteral("frmSelRelFoo"));
//       addDistrictList(QStringLiteral("cbbDistrito"), QStringLiteral("Distrito:"));
//       addPeriod({QStringLiteral("dtpInicio"), QStringLiteral("Data inicial:")},
//                 {QStringLiteral("dtpFim"), QStringLiteral("Data final:")},
//                 sessionDate(session().vDtInicioInca2), sessionDate(session().vDtFimInca2));
//       addCodeList(QStringLiteral("cbbTipo"), QStringLiteral("Tipo:"), QStringLiteral("select id, nome from tipo order by id"));
//       addRunButton(QStringLiteral("BmpVisualizar"), QStringLiteral("&Visualizar Impressão..."));
//       addCloseButton(QStringLiteral("BitBtn1"), QStringLiteral("&Sair"));
//   }
//   void TfrmSelRelFoo::run(const ReportFilter &filter) { TfrmRelFoo(filter).preview(this); }

#include "platform/ui/Screen.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <optional>

class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QLabel;
class QLayout;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace vetra::ui {
class DatePicker;
}

namespace vetra::framework {

class FormBuilder;

// What a report selection chose.
struct ReportFilter
{
    // A list's item: its code, the number before " - "; none for "Todos" (every row). Its place
    // in the list, -1 for none chosen.
    struct Item
    {
        std::optional<int> code;
        QString text;
        int index = -1;
    };

    // The period; null dates when the selection has none.
    QDate start;
    QDate end;
    // The district list's item; an empty text when the selection has none.
    Item district;
    // The other lists' items, by the list's object name.
    QMap<QString, Item> lists;
    // The typed numbers (a bulletin, a lot, a protocol), by the field's object name; none when
    // the field is empty or disabled.
    QMap<QString, std::optional<qint64>> numbers;
    // The free texts as typed, by the field's object name.
    QMap<QString, QString> texts;
    // The chosen option's place, -1 for none.
    int option = -1;

    Item list(const QString &name) const { return lists.value(name); }
    std::optional<qint64> number(const QString &name) const { return numbers.value(name); }
    QString text(const QString &name) const { return texts.value(name); }
    // "/" and the item of every list that chose a code (the district first, then the lists in
    // the order they were added): the parameter line of a report.
    QString chosenItems;
};

class ReportSelection : public vetra::ui::Screen
{
    Q_OBJECT

public:
    ~ReportSelection() override;

    // What the controls choose now.
    ReportFilter filter() const;

    // The run button: a required list with nothing chosen is refused with its message (the first
    // one in the order declared, the focus on it), a start after the end with "A data de inicial
    // não pode ser maior que a final."; otherwise run() gets the filter.
    void runReport();

    // The code of an item "<code> - <name>", whatever the code's width; none for "Todos", an
    // empty text or an item without a number.
    static std::optional<int> itemCode(const QString &item);
    // The nine health districts as the district table names them ("1000 - D. S. NORTE" to
    // "9000 - D. S. SUDESTE"), in code order.
    static QStringList healthDistricts();
    // A date the session keeps as "dd/mm/yyyy"; null when empty or not a date.
    static QDate sessionDate(const QString &text);
    // The twelve months, "Janeiro" to "Dezembro", or in capitals ("JANEIRO" ...).
    enum class MonthCase { Title, Upper };
    static QStringList monthNames(MonthCase letters = MonthCase::Title);

protected:
    // How the labelled fields stand: a form, a grid whose fields take the whole column, or side by
    // side on one line.
    enum class Fields { Form, Grid, Line };

    ReportSelection(const QString &caption, QWidget *parent = nullptr, Fields fields = Fields::Form);

    // What the filter opens: the member's report or the caller's step.
    virtual void run(const ReportFilter &filter) = 0;
    // False when the member has no report to run as it stands (none for its Tag): the run
    // button then does nothing, not even check the choices.
    virtual bool hasReport() const { return true; }

    // Declaration, laid out in order: labelled fields one under the other, options below them,
    // the buttons in a row at the bottom.
    struct Control
    {
        QString name;
        QString label;
    };
    // The labelled fields in a titled group box instead of on the screen itself; before any field.
    void setFieldsGroup(const Control &group);
    // A further titled group under what stands so far: the labelled fields declared after it stand
    // in it, as fields says.
    QGroupBox *addFieldsGroup(const Control &group, Fields fields = Fields::Form);
    // Two date pickers "dd/MM/yyyy". Both start at from and to (today where null) and, when
    // both are given in order and the period is Bounded, cannot leave that period. The run button
    // refuses a start after the end unless the period is Free.
    enum class Period { Bounded, Free };
    void addPeriod(const Control &start, const Control &end, const QDate &from = {}, const QDate &to = {},
                   Period how = Period::Bounded);
    vetra::ui::DatePicker *periodStart() const { return m_start; }
    vetra::ui::DatePicker *periodEnd() const { return m_end; }
    // "Todos", the nine health districts as the district table names them, then extraItems.
    QComboBox *addDistrictList(const Control &list, const QStringList &extraItems = {});
    // The central level ("0000 - NEBU CENTRAL / CCZ") then the nine districts given, none chosen:
    // a list whose place times 1000 is the district's code.
    QComboBox *addCentralDistrictList(const Control &list, const QStringList &districts);
    // "Todos" and "<code> - <name>" for every row of a two-column statement (a fixed text of the
    // member, values bound by name); an empty statement leaves the list for fillCodeList().
    QComboBox *addCodeList(const Control &list, const QString &sql = {}, const QVariantMap &params = {});
    static void fillCodeList(QComboBox *list, const QString &sql, const QVariantMap &params = {});
    // The items as given (months, years, districts), none chosen. With a missing message the list
    // is required: the run button refuses while nothing is chosen, the message shown as how says.
    QComboBox *addChoiceList(const Control &list, const QStringList &items, const QString &missing = {},
                             Refusal how = Refusal::Plain);
    // A field of a kind the family does not make (a list of users, a check box), on a labelled
    // row of its own; without a label over the whole row.
    void addField(const QString &label, QWidget *field);
    // A number typed in a field of at most maxDigits digits (0: any): a bulletin, a lot, a protocol.
    QLineEdit *addNumber(const Control &field, int maxDigits = 0);
    // Any text, handed as typed: for a field whose report itself refuses what is not a number.
    QLineEdit *addText(const Control &field);
    // The districts the session's user may choose: the nine for the central level (ownDistrict 0),
    // none chosen; otherwise only the own one, chosen. No "Todos".
    QComboBox *addOwnDistrictList(const Control &list, int ownDistrict);
    // Radio buttons in a group box, one under the other or side by side, none chosen.
    QList<QRadioButton *> addOptions(const Control &group, const QList<Control> &options,
                                     Qt::Orientation lined = Qt::Vertical);
    // What the rows are chosen by (a bulletin number, a protocol, a period): radio buttons, each
    // enabling only its own fields while it is chosen; the filter's option is the chosen one.
    // Fields declared before (addNumber, addPeriod) move beside their option with their captions.
    struct Choice
    {
        Control option;
        QList<QWidget *> fields;
        // A remark after the fields ("(Coleta)").
        QString note = {};
    };
    QList<QRadioButton *> addChoice(const Control &group, const QList<Choice> &choices);
    // A line of text above the fields, empty until the member fills it.
    QLabel *addHeading(const QString &name);
    QPushButton *addRunButton(const QString &name, const QString &text);
    // Closes (Rejected); Esc clicks it.
    QPushButton *addCloseButton(const QString &name, const QString &text);
    // A button of the member's own (clearing the choices), apart at the left of the row.
    QPushButton *addSideButton(const QString &name, const QString &text);
    // The options added last stand above the labelled fields instead of below them: where the
    // option is chosen first and the fields say what it runs on.
    void putOptionsAboveFields();
    // As addChoice, but every option's fields stay enabled whichever is chosen (the run reads the
    // chosen one's), and Tab runs through the options first, then through their fields; or, with
    // EachWithItsFields, through each option and then its own fields.
    enum class Tab { OptionsFirst, EachWithItsFields };
    QList<QRadioButton *> addOpenChoice(const Control &group, const QList<Choice> &choices,
                                        Tab tab = Tab::OptionsFirst);
    // The options added last stand as the last row of the labelled fields (in their group, if any).
    void putOptionsInFields();
    // A part of the member's own (a list of pending rows) under the buttons, taking the height left.
    void addPanel(QWidget *panel);
    // A part of the member's own beside everything else, at the right; the shares split the width.
    void addSidePanel(QWidget *panel, int fieldsShare = 0, int panelShare = 0);

private:
    QHBoxLayout *m_sides;
    QVBoxLayout *m_layout;
    QLayout *m_fields = nullptr;
    std::unique_ptr<FormBuilder> m_rows;
    QHBoxLayout *m_buttons;
    int m_sideButtons = 0;
    vetra::ui::DatePicker *m_start = nullptr;
    vetra::ui::DatePicker *m_end = nullptr;
    Period m_period = Period::Bounded;
    QList<QLineEdit *> m_numbers;
    QList<QLineEdit *> m_texts;
    QComboBox *m_district = nullptr;
    QList<QComboBox *> m_lists;
    QList<QRadioButton *> m_options;
    struct Required
    {
        QComboBox *list;
        QString missing;
        Refusal how;
    };
    QList<Required> m_required;
};

} // namespace vetra::framework
