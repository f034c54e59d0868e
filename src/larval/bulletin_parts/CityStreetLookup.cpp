/*
 * A street lookup edit that chooses, for each lookup, which address query it sends. m_byName, set
 * when a lookup starts, records whether it searches by name. m_otherStreet, raised by
 * searchOtherStreet(), makes the next query the plain by-name one and is reset as soon as it is
 * used. A name search with nothing typed is stopped before any query runs.
 */
#include "larval/bulletin_parts/CityStreetLookup.h"

#include "framework/LookupSpec.h"
#include "platform/ui/MessageService.h"
#include "larval/records/bulletins/LarvalLookups.h"

#include <QWidget>

namespace vetra::larval {

CityStreetLookup::CityStreetLookup(QWidget *parent, const QString &codeEdit, NameSearch nameSearch, Refuse refuse,
                                   const QString &notFoundMessage)
    : QObject(parent)
    , m_edit(vetra::framework::makeLookupEdit(
          parent, {QStringLiteral("dleDsIdelog"), 37, QStringLiteral("zsci.zsci0090"), QStringLiteral("nmidelgr"),
                   {QStringLiteral("nmidelgr"), QStringLiteral("ctidelgr"), QStringLiteral("cdidelgr")},
                   QStringLiteral("cdidelgr"), QStringLiteral("nmidelgr"), codeEdit, TDBLookUpEdit::foBeginWith,
                   true, QStringLiteral("Descrição do Logradouro")}))
    , m_nameSearch(nameSearch)
{
    // "DoLookUp" is the by-name path; any other method is handled as a search by code.
    m_edit->setOnStart([this, refuse](TDBLookUpEdit &sender, const QString &method, bool &execute) {
        m_byName = method == QLatin1String("DoLookUp");
        // Stopping here keeps an empty name from searching the whole street list.
        if (m_byName && sender.text().trimmed().isEmpty()) {
            execute = false;
            refuse(&sender, QStringLiteral("Informe pelo menos uma letra para o argumento a ser pesquisado."));
        }
    });
    m_edit->setOnSendQuery([this](TDBLookUpEdit &, const QString &method, QStringList &lines, QString &) {
        // The flag is reset before the query is built, so only one query takes the plain form,
        // whatever the method.
        if (m_otherStreet) {
            m_otherStreet = false;
            lines = cityStreetsByName();
        } else if (method == QLatin1String("DoLookUp")) {
            lines = cityStreetsWithNeighbourhoods(m_nameSearch == NameSearch::Stretches);
        } else {
            lines = cityStreetByCode();
        }
    });
    if (!notFoundMessage.isEmpty()) {
        // Searches by code that find nothing stay silent.
        m_edit->setOnNotFound([this, notFoundMessage](TDBLookUpEdit &sender) {
            if (m_byName)
                vetra::ui::messages().info(notFoundMessage, sender.window());
        });
    }
}

void CityStreetLookup::searchOtherStreet()
{
    m_edit->setFocus(Qt::OtherFocusReason);
    // The flag is raised before the window opens, so the query it sends next takes the plain
    // by-name form.
    m_otherStreet = true;
    m_edit->ShowLookUpWindow();
}

} // namespace vetra::larval
