#pragma once
// One exam block of the result entry: material, typing date, method, result, batch and dilution of
// one exam of a sample, the exam row it shows and whether Gravar writes it. The lists follow one
// another (a material's methods, a method's results and batches) and are refilled from what the
// block shows as they are entered; a change the user makes to a saved block puts it back into edit,
// as a data-aware field puts its dataset into edit. Entering a list never drops what it shows, listed
// or not; another method, however chosen, drops a result it does not offer and a batch not its own.

#include "lab_results/records/results/ResultEntry.h"

#include <QDate>
#include <QGroupBox>
#include <QVariant>

#include <functional>

class QComboBox;
class QLineEdit;

namespace vetra::ui {
class DateEdit;
}

namespace vetra::lab_results::entry {

// The id a list shows; null when it shows none.
QVariant currentId(const QComboBox *combo);
// Shows the item of id, or none.
void selectId(QComboBox *combo, const QVariant &id);
// Replaces the list, keeping the shown choice when the new list holds it.
void setChoices(QComboBox *combo, const QList<Choice> &choices, const QVariant &keep);
// A list that only picks: no typing, a width for twelve characters.
QComboBox *makeLookup(QComboBox *combo);

class ExamBlockBox : public QGroupBox
{
    Q_OBJECT

public:
    enum class State { None, Browse, Edit, New };

    // number (1 or 2) ends the names of the block and its fields.
    ExamBlockBox(int number, const QString &caption, QWidget *parent);

    State state() const { return m_state; }
    const QVariant &idExame() const { return m_idExame; }
    bool isOpen() const { return m_state == State::Edit || m_state == State::New; }

    void clear(State state);
    void showExam(const ExamRow &row, State state);
    void setMaterials(const QList<Choice> &materials);
    // The material shown without it counting as the user's change.
    void showMaterial(const QVariant &material);
    // The material's methods; another method shown afterwards refreshes the method's lists.
    // keepShown: the method shown stays, linked to the material or not.
    void fillMethods(bool keepShown = false);
    // The method's results, and its batches (all, or the released ones); the item shown stays.
    void fillResults();
    void fillBatches(bool releasedOnly);
    // An open block without a result gets today's date, its first method and batch, "TR" and its
    // dilution.
    void fillNoTechnique(const QVariant &noTechnique, const std::function<QDate()> &today);
    // A saved block the user changes is written again by the next Gravar.
    void touched();
    // "Limpar lotes": the batch emptied and the block written again.
    void clearBatch();
    // Gravar wrote the block as the exam id, the row now standing as asRead; carryDate: its date
    // goes on to the next samples.
    void saved(const QVariant &id, bool carryDate, const vetra::db::AsRead &asRead);
    // The date carried, if any, into the block.
    void showCarriedDate();
    // What the block shows, to be written; throws vetra::ui::ConversionError (naming the date)
    // when the typed date is no day.
    ExamBlock exam() const;

    QComboBox *material;
    vetra::ui::DateEdit *date;
    QComboBox *method;
    QComboBox *result;
    QComboBox *batch;
    QLineEdit *dilution;

private:
    // Refills list; the item shown stays when the new choices hold it, and also when keepUnlisted.
    void refill(QComboBox *list, QList<Choice> choices, bool keepUnlisted);
    // The method shown changed: its results (the one shown when offered) and its released batches.
    void methodChanged();

    State m_state = State::None;
    QVariant m_idExame;
    vetra::db::AsRead m_asRead; // the shown row as read, what its change compares
    QVariant m_carriedDate;
    bool m_filling = false; // the lists set by the block, not by the user
};

} // namespace vetra::lab_results::entry
