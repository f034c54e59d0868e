/*
 * The property address group: street code, street name lookup, number, complement and the "Outro
 * Lograd." button, parented to the screen's widget. The name lookup sends one of three queries: by
 * code, by name with neighbourhoods or stretches, or a single plain by-name query after the
 * button. Leaving the street code looks its name up unless the focus goes to a widget in
 * notTowards. fields() gives the order used for the tab order and for enabling, and show() fills
 * the group from stored numbers.
 */
#include "larval/bulletin_parts/PropertyAddress.h"

#include "framework/FormBuilder.h"
#include "framework/LookupDecl.h"
#include "larval/bulletin_parts/Fields.h"
#include "larval/records/bulletins/LarvalLookups.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TDBLookUpEdit.h"

#include <QGridLayout>
#include <utility>
#include <QGroupBox>
#include <QPushButton>

namespace vetra::larval {

// numberAndComplement must hold at least two object names: the number edit first, then the
// complement.
PropertyAddress::PropertyAddress(QWidget *parent, const QStringList &numberAndComplement, NameSearch nameSearch,
                                 const Refuse &refuse, const QList<QWidget *> &notTowards,
                                 const QString &notFoundMessage)
    : QObject(parent)
    , group(new QGroupBox(QStringLiteral("Endereço do Imóvel"), parent))
    , edtNridelog(namedField<QLineEdit>(group, QStringLiteral("edtNridelog")))
    , dleDsIdelog(vetra::framework::makeLookupEdit(
          group, {QStringLiteral("dleDsIdelog"), 37, QStringLiteral("zsci.zsci0090"), QStringLiteral("nmidelgr"),
                  {QStringLiteral("nmidelgr"), QStringLiteral("ctidelgr"), QStringLiteral("cdidelgr")},
                  QStringLiteral("cdidelgr"), QStringLiteral("nmidelgr"), QStringLiteral("edtNridelog"),
                  TDBLookUpEdit::foBeginWith, true, QStringLiteral("Descrição do Logradouro")}))
    , number(namedField<QLineEdit>(group, numberAndComplement.at(0)))
    , complement(namedField<QLineEdit>(group, numberAndComplement.at(1)))
    , m_nameSearch(nameSearch)
{
    complement->setMaxLength(70);
    // As the screens' own buttons, it never takes Enter.
    bitLograd = namedField<QPushButton>(group, QStringLiteral("bitLograd"));
    bitLograd->setText(QStringLiteral("Outro Lograd."));
    bitLograd->setAutoDefault(false);
    auto *grid = new QGridLayout(group);
    vetra::framework::FormBuilder(grid, group)
        .row({{QStringLiteral("Cod. Logr:"), edtNridelog}, {QStringLiteral("Descr. Logr:"), dleDsIdelog}, bitLograd})
        .row({{QStringLiteral("Nº Endereço: "), number}, {QStringLiteral("Complemento:"), complement, 2}});
    // Only column 3 takes the spare width when the group widens.
    grid->setColumnStretch(3, 1);
    // "Outro Lograd." stands beside the street's name but is reached after the complement.
    vetra::framework::FormBuilder::tabOrder(fields());

    // "DoLookUp" marks a name search; an empty one is stopped before any query is sent.
    dleDsIdelog->setOnStart([this, refuse](TDBLookUpEdit &sender, const QString &method, bool &execute) {
        m_byName = method == QLatin1String("DoLookUp");
        if (m_byName && sender.text().trimmed().isEmpty()) {
            execute = false;
            refuse(&sender, QStringLiteral("Informe pelo menos uma letra para o argumento a ser pesquisado."));
        }
    });
    dleDsIdelog->setOnSendQuery([this](TDBLookUpEdit &, const QString &method, QStringList &lines, QString &) {
        // std::exchange reads and resets the flag in one step, so only the query right after the
        // button uses the plain search.
        if (std::exchange(m_otherStreet, false))
            lines = cityStreetsByName();
        else if (method == QLatin1String("DoLookUp"))
            lines = cityStreetsWithNeighbourhoods(m_nameSearch == NameSearch::Stretches);
        else
            lines = cityStreetByCode();
    });
    if (!notFoundMessage.isEmpty()) {
        dleDsIdelog->setOnNotFound([this, notFoundMessage](TDBLookUpEdit &sender) {
            // A search by code that finds nothing shows no message.
            if (!m_byName)
                return;
            vetra::ui::messages().info(notFoundMessage, sender.window());
            // The focus goes back to the name so the user can retype it straight away.
            vetra::ui::focusField(&sender);
        });
    }
    lookUpOnLeave(this, edtNridelog, dleDsIdelog, notTowards);
    // "Outro Lograd.": the next name search is the plain one, run now with the typed name.
    connect(bitLograd, &QPushButton::clicked, this, [this] {
        dleDsIdelog->setFocus(Qt::OtherFocusReason);
        m_otherStreet = true;
        // The flag is raised before the window opens, so its next query is the plain by-name one.
        dleDsIdelog->ShowLookUpWindow();
    });
}

QList<QWidget *> PropertyAddress::fields() const
{
    // This order sets the tab order and covers every widget that setEnabled() toggles.
    return {edtNridelog, dleDsIdelog, number, complement, bitLograd};
}

void PropertyAddress::setEnabled(bool enabled)
{
    for (QWidget *w : fields())
        w->setEnabled(enabled);
}

void PropertyAddress::clear()
{
    // The button has no text to clear; the cast works because the lookup edit is a line edit.
    for (QLineEdit *edit : {edtNridelog, static_cast<QLineEdit *>(dleDsIdelog), number, complement})
        edit->clear();
}

void PropertyAddress::show(int street, int houseNumber, const QString &text)
{
    vetra::ui::showText(edtNridelog, QString::number(street));
    vetra::ui::showText(number, QString::number(houseNumber));
    vetra::ui::showText(complement, text);
    // Fills the street name from the code just shown, as leaving the code would.
    dleDsIdelog->SearchByReturnField();
}

} // namespace vetra::larval
