/*
 * Builds the "Amostras:" box: four upper-casing search fields of fixed lengths and Pesquisar in a
 * grid, above the waiting-sample tree, which takes the spare height. Every search field gets the
 * same two hooks from makeSearch. Enter moves focus on and emits searchAsked with the field. A key
 * that edits the field's text empties the other three, so typing leaves a single criterion filled.
 */
#include "lab_results/entry/SampleQueueBox.h"

#include "lab_results/entry/WaitingSampleTree.h"
#include "framework/FormBuilder.h"
#include "framework/UpperCaseValidator.h"
#include "platform/ui/Screen.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vetra::lab_results::entry {

SampleQueueBox::SampleQueueBox(QWidget *parent)
    : QGroupBox(QStringLiteral("Amostras:"), parent)
{
    setObjectName(QStringLiteral("gpbTreeviw"));
    vetra::ui::FieldHooks &hooks = vetra::ui::FieldHooks::of(this);
    // hooks is captured by reference only while the constructor runs; the handlers it installs
    // capture just this and the field.
    const auto makeSearch = [this, &hooks](const QString &name, int length) {
        auto *field = new QLineEdit(this);
        field->setObjectName(name);
        field->setValidator(new vetra::framework::UpperCaseValidator(field));
        field->setMaxLength(length);
        hooks.onEnter(field, [this, field] {
            // Focus moves before searchAsked goes out, so a focus that the search handler sets
            // afterwards stands.
            focusNextChild();
            emit searchAsked(field);
        });
        hooks.onKeyPress(field, [this, field](const QKeyEvent *key) {
            const QString text = key->text();
            // Keys with no text, such as arrows or bare modifiers, empty nothing; Backspace and
            // Delete do, along with letters and digits.
            const bool letterOrDigit = !text.isEmpty() && text.at(0).isLetterOrNumber();
            if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete || letterOrDigit)
                emptySearchFields(field);
            return false;
        });
        return field;
    };
    mkeCodLab = makeSearch(QStringLiteral("mkeCodLab"), 7);
    mkeProtocolo = makeSearch(QStringLiteral("mkeProtocolo"), 10);
    mkeBoletim = makeSearch(QStringLiteral("mkeBoletim"), 10);
    mkeCodAmostra = makeSearch(QStringLiteral("mkeCodAmostra"), 9);
    bmpPesquisa = new QPushButton(QStringLiteral("&Pesquisar"), this);
    bmpPesquisa->setObjectName(QStringLiteral("bmpPesquisa"));
    bmpPesquisa->setAutoDefault(false);
    trvAmostraDisponivel = new WaitingSampleTree(this);
    trvAmostraDisponivel->setObjectName(QStringLiteral("trvAmostraDisponivel"));
    trvAmostraDisponivel->setAccessibleName(QStringLiteral("Amostras disponíveis"));
    // The tree takes focus only by click, so Tab and Enter from the fields pass it by; Enter
    // inside it moves focus on.
    trvAmostraDisponivel->setFocusPolicy(Qt::ClickFocus);
    hooks.onEnter(trvAmostraDisponivel, [this] { focusNextChild(); });

    auto *search = new QGridLayout;
    vetra::framework::FormBuilder(search, this)
        .row(QStringLiteral("Cod. Lab.:"), mkeCodLab)
        .row(QStringLiteral("Protocolo:"), mkeProtocolo)
        .row(QStringLiteral("Boletim:"), mkeBoletim)
        .row(QStringLiteral("Amostra:"), mkeCodAmostra)
        .place(4, 1, bmpPesquisa);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addWidget(trvAmostraDisponivel, 1);
}

SearchField SampleQueueBox::searchOf(const QLineEdit *field) const
{
    // Any field other than the first three, a null one too, counts as the sample-code search.
    return field == mkeCodLab      ? SearchField::LabCode
           : field == mkeProtocolo ? SearchField::Protocol
           : field == mkeBoletim   ? SearchField::Bulletin
                                   : SearchField::SampleCode;
}

void SampleQueueBox::emptySearchFields(const QLineEdit *except)
{
    // With except null, all four fields are emptied.
    for (QLineEdit *f : {mkeCodLab, mkeProtocolo, mkeBoletim, mkeCodAmostra})
        if (f != except)
            f->clear();
}

QString SampleQueueBox::sampleCode() const
{
    return mkeCodAmostra->text().trimmed();
}

} // namespace vetra::lab_results::entry
