/*
 * Runs one exam block of result entry: the material, date, method, result, batch and dilution
 * fields, plus the state, exam id and as-read values of the exam shown. The lists depend on each
 * other. The material chooses the methods, and the method chooses the results and batches; each
 * list is refilled from the main connection. m_filling marks changes made by the code, so they
 * neither cascade nor mark the block as edited. Changes by the user call touched. exam() gathers
 * what the fields show for saving, and saved records the stored id.
 */
#include "lab_results/entry/ExamBlockBox.h"

#include "platform/db/MainConnection.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/Screen.h"

#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace vetra::lab_results::entry {

namespace {

// Compares ids by trimmed text, so 5 and "5 " are the same. A null on either side never matches,
// not even another null.
bool sameId(const QVariant &a, const QVariant &b)
{
    return !a.isNull() && !b.isNull() && a.toString().trimmed() == b.toString().trimmed();
}

bool holds(const QList<Choice> &choices, const QVariant &id)
{
    return std::any_of(choices.cbegin(), choices.cend(), [&](const Choice &c) { return sameId(c.id, id); });
}

// The choices with id (shown as text) first when they do not hold it: a stored or shown value
// stays on display whatever the list offers for typing.
QList<Choice> withShown(QList<Choice> choices, const QVariant &id, const QString &text)
{
    if (!id.isNull() && !holds(choices, id))
        choices.prepend({id, text});
    return choices;
}

vetra::db::Database &db()
{
    return vetra::db::mainConnection();
}

} // namespace

QVariant currentId(const QComboBox *combo)
{
    return combo->currentIndex() >= 0 ? combo->currentData() : QVariant();
}

// The last matching item wins. A null id or no match leaves nothing selected (-1).
void selectId(QComboBox *combo, const QVariant &id)
{
    int index = -1;
    for (int i = 0; i < combo->count() && !id.isNull(); ++i)
        if (sameId(combo->itemData(i), id))
            index = i;
    combo->setCurrentIndex(index);
}

// clear() can emit currentIndexChanged, so the callers here wrap this call in m_filling.
void setChoices(QComboBox *combo, const QList<Choice> &choices, const QVariant &keep)
{
    combo->clear();
    for (const Choice &c : choices)
        combo->addItem(c.text, c.id);
    selectId(combo, keep);
}

QComboBox *makeLookup(QComboBox *combo)
{
    // Not editable, so only listed items can be chosen; the width fits at least twelve characters.
    combo->setEditable(false);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(12);
    return combo;
}

ExamBlockBox::ExamBlockBox(int number, const QString &caption, QWidget *parent)
    : QGroupBox(caption, parent)
{
    // Number 1 names the first block and any other number the second. The suffix keeps the child
    // names apart between blocks.
    setObjectName(number == 1 ? QStringLiteral("gpbPrimeiroResultado") : QStringLiteral("gpbSegundoResultado"));
    const QString suffix = QString::number(number);
    const auto named = [this](QWidget *w, const QString &name) {
        w->setObjectName(name);
        return w;
    };
    material = makeLookup(new QComboBox(this));
    named(material, QStringLiteral("dblMaterialBiologico") + suffix);
    date = new vetra::ui::DateEdit(this);
    named(date, QStringLiteral("dbeDataDigitacao_") + suffix);
    method = makeLookup(new QComboBox(this));
    named(method, QStringLiteral("dblMetodo_") + suffix);
    result = makeLookup(new QComboBox(this));
    named(result, QStringLiteral("dblReslt_") + suffix);
    batch = makeLookup(new QComboBox(this));
    named(batch, QStringLiteral("dblLote_") + suffix);
    dilution = new QLineEdit(this);
    named(dilution, QStringLiteral("dbeDiluicao_") + suffix);
    dilution->setMaxLength(15);

    // Each caption above its field, three a row.
    auto *grid = new QGridLayout(this);
    const std::pair<QString, QWidget *> fields[] = {
        {QStringLiteral("Material biológico:"), material}, {QStringLiteral("Data digitação:"), date},
        {QStringLiteral("Método exame:"), method},         {QStringLiteral("Resultado:"), result},
        {QStringLiteral("Lote:"), batch},                  {QStringLiteral("Diluição:"), dilution}};
    int i = 0;
    for (const auto &[text, field] : fields) {
        auto *label = new QLabel(text, this);
        label->setBuddy(field);
        // Item i goes to column i % 3, with its caption on grid row (i / 3) × 2 and its field just
        // below. Dilution, i = 5, has its caption at row 2, column 2 and its field at row 3.
        grid->addWidget(label, (i / 3) * 2, i % 3);
        grid->addWidget(field, (i / 3) * 2 + 1, i % 3);
        ++i;
    }

    // Entering a list refills it from what the block shows now.
    using Seen = vetra::ui::FieldHooks::FocusChange;
    vetra::ui::FieldHooks &hooks = vetra::ui::FieldHooks::of(this);
    // The method list keeps an unlisted current method when it is refilled. Batches are refilled,
    // released only, and only while isOpen() is true.
    hooks.onFocusIn(method, [this] { refill(method, methodChoices(db(), currentId(material)), true); },
                    Seen::NotOwnPopup);
    hooks.onFocusIn(result, [this] { fillResults(); }, Seen::NotOwnPopup);
    hooks.onFocusIn(batch, [this] {
        if (isOpen())
            fillBatches(true);
    }, Seen::NotOwnPopup);
    // The current item changes the same way by mouse, arrow keys, a typed letter or the pop-up.
    connect(material, &QComboBox::currentIndexChanged, this, [this] {
        if (m_filling)
            return;
        touched();
        fillMethods();
    });
    connect(method, &QComboBox::currentIndexChanged, this, [this] {
        if (m_filling)
            return;
        touched();
        methodChanged();
    });
    for (QComboBox *list : {result, batch})
        connect(list, &QComboBox::currentIndexChanged, this, [this] { touched(); });
    for (QLineEdit *field : {static_cast<QLineEdit *>(date), dilution})
        connect(field, &QLineEdit::textEdited, this, [this] { touched(); });
}

// Resets everything under m_filling, so no signal cascades or changes the state. The material list
// keeps its items, and the dependent lists are emptied.
void ExamBlockBox::clear(State state)
{
    m_filling = true;
    m_state = state;
    m_idExame = QVariant();
    m_asRead = {};
    material->setCurrentIndex(-1);
    date->setDate({});
    method->clear();
    result->clear();
    batch->clear();
    dilution->clear();
    m_filling = false;
}

void ExamBlockBox::showExam(const ExamRow &row, State state)
{
    m_filling = true;
    m_state = state;
    m_idExame = row.idExame;
    m_asRead = row.asRead;
    selectId(material, row.material);
    date->setDate(row.date.toDate());
    // The stored choices are shown whatever the lists offer for typing: a stored batch is shown
    // whatever its state, and even when it is not the method's.
    setChoices(method, withShown(methodChoices(db(), row.material), row.method, row.methodName), row.method);
    setChoices(result, withShown(resultChoices(db(), row.method), row.result, row.resultName), row.result);
    setChoices(batch, withShown(batchChoices(db(), row.method, false), row.batch, row.batchName), row.batch);
    vetra::ui::showText(dilution, row.dilution.trimmed());
    m_filling = false;
}

void ExamBlockBox::setMaterials(const QList<Choice> &materials)
{
    m_filling = true;
    setChoices(material, materials, {});
    m_filling = false;
}

void ExamBlockBox::showMaterial(const QVariant &id)
{
    m_filling = true;
    selectId(material, id);
    m_filling = false;
}

// When the new list holds the current id, it stays selected. With keepUnlisted, a missing current
// item is put at the head of the list; without it, the list drops to no selection. m_filling is
// restored rather than cleared, so a refill inside another fill does not end it.
void ExamBlockBox::refill(QComboBox *list, QList<Choice> choices, bool keepUnlisted)
{
    const QVariant shown = currentId(list);
    if (keepUnlisted)
        choices = withShown(std::move(choices), shown, list->currentText());
    const bool was = m_filling;
    m_filling = true;
    setChoices(list, choices, shown);
    m_filling = was;
}

// The results and batches are refilled without keeping unlisted items, so a result or batch that
// does not belong to the new method is cleared.
void ExamBlockBox::methodChanged()
{
    const QVariant shown = currentId(method);
    refill(result, resultChoices(db(), shown), false);
    // A batch belongs to one method: the one shown goes with the method it was read with.
    refill(batch, batchChoices(db(), shown, true), false);
}

// Calls methodChanged only when the shown method changed. Null to 7 and 7 to null both count; null
// to null and 7 to 7 do not.
void ExamBlockBox::fillMethods(bool keepShown)
{
    const QVariant before = currentId(method);
    refill(method, methodChoices(db(), currentId(material)), keepShown);
    const QVariant after = currentId(method);
    if (before.isNull() ? !after.isNull() : !sameId(before, after))
        methodChanged();
}

void ExamBlockBox::fillResults()
{
    refill(result, resultChoices(db(), currentId(method)), true);
}

void ExamBlockBox::fillBatches(bool releasedOnly)
{
    refill(batch, batchChoices(db(), currentId(method), releasedOnly), true);
}

// Fills an open block that has no result with the no-technique values: today's date, the first
// method, its results and batches, the given result, the first batch and the fixed dilution. A
// block that is not open, or already has a result, is left untouched.
void ExamBlockBox::fillNoTechnique(const QVariant &noTechnique, const std::function<QDate()> &today)
{
    if (!isOpen() || !currentId(result).isNull())
        return;
    date->setDate(today());
    if (method->count() == 0)
        refill(method, methodChoices(db(), currentId(material)), false);
    m_filling = true;
    // The method is chosen under m_filling so its signal does not cascade, and methodChanged then
    // runs exactly once.
    method->setCurrentIndex(method->count() > 0 ? 0 : -1);
    m_filling = false;
    methodChanged();
    selectId(result, noTechnique);
    // The block's value is "TR" even when its method's list does not offer it.
    if (result->currentIndex() < 0 && !noTechnique.isNull()) {
        result->addItem(noTechniqueCode, noTechnique);
        result->setCurrentIndex(result->count() - 1);
    }
    batch->setCurrentIndex(batch->count() > 0 ? 0 : -1);
    vetra::ui::showText(dilution, noTechniqueDilution);
}

// Only a stored exam (non-null id) in Browse becomes Edit. New stays New, and changes made while
// filling do not count.
void ExamBlockBox::touched()
{
    if (!m_filling && m_state == State::Browse && !m_idExame.isNull())
        m_state = State::Edit;
}

// When isOpen() is false, the block is set to New if it has no id and to Edit if it has one; then
// its batch is cleared.
void ExamBlockBox::clearBatch()
{
    if (!isOpen())
        m_state = m_idExame.isNull() ? State::New : State::Edit;
    batch->setCurrentIndex(-1);
}

// With carryDate, the date just saved is kept so that showCarriedDate can put it into the next
// exam. The block then browses the stored id with its new as-read values.
void ExamBlockBox::saved(const QVariant &id, bool carryDate, const vetra::db::AsRead &asRead)
{
    if (carryDate)
        m_carriedDate = exam().date;
    m_state = State::Browse;
    m_idExame = id;
    m_asRead = asRead;
}

void ExamBlockBox::showCarriedDate()
{
    if (!m_carriedDate.isNull())
        date->setDate(m_carriedDate.toDate());
}

// Reports what the fields show, not the stored values. An unselected list gives a null id, an
// empty dilution gives null, and a valid date goes out at midnight.
ExamBlock ExamBlockBox::exam() const
{
    ExamBlock out;
    out.state = m_state == State::New    ? BlockState::New
                : m_state == State::Edit ? BlockState::Edit
                                         : BlockState::Browse;
    out.idExame = m_idExame;
    out.asRead = m_asRead;
    out.material = currentId(material);
    // A typed date that is no day stops Gravar here, with the error box and the focus in the date.
    const QDate d = date->date();
    out.date = d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant();
    out.method = currentId(method);
    out.result = currentId(result);
    out.resultName = result->currentIndex() >= 0 ? result->currentText() : QString();
    out.batch = currentId(batch);
    const QString typed = dilution->text();
    out.dilution = typed.isEmpty() ? QVariant() : QVariant(typed);
    return out;
}

} // namespace vetra::lab_results::entry
