#include "larval/bulletin_parts/CityStreetLookup.h"

#include "framework/LookupSpec.h"
#include "platform/ui/MessageService.h"

#include <QWidget>

namespace vetra::larval {

namespace {

const QString nameCondition = QStringLiteral("where UPPER(l.nmidelgr) like UPPER(:StrParam) ESCAPE '\\'");

} // namespace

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
    m_edit->setOnStart([this, refuse](TDBLookUpEdit &sender, const QString &method, bool &execute) {
        m_byName = method == QLatin1String("DoLookUp");
        if (m_byName && sender.text().trimmed().isEmpty()) {
            execute = false;
            refuse(&sender, QStringLiteral("Informe pelo menos uma letra para o argumento a ser pesquisado."));
        }
    });
    m_edit->setOnSendQuery([this](TDBLookUpEdit &, const QString &method, QStringList &lines, QString &) {
        if (m_otherStreet) {
            m_otherStreet = false;
            lines = {QStringLiteral("select l.nmidelgr,l.ctidelgr,l.cdidelgr"), QStringLiteral("from zsci.zsci0090 l"),
                     nameCondition, QStringLiteral("order by l.nmidelgr,l.ctidelgr")};
        } else if (method == QLatin1String("DoLookUp")) {
            lines = {m_nameSearch == NameSearch::Stretches
                         ? QStringLiteral("select l.nmidelgr,l.ctidelgr,l.cdidelgr,b.nmidebai,r.nrinilgr,r.nrfimlgr")
                         : QStringLiteral("select distinct l.nmidelgr,l.ctidelgr,l.cdidelgr,b.nmidebai"),
                     QStringLiteral("from zsci.zsci0090 l, zsci.zsci0080 b, zsci.zsci2030 r"), nameCondition,
                     QStringLiteral("and r.cdidelgr = l.cdidelgr and b.cdidebai = r.cdidebai"),
                     QStringLiteral("order by l.nmidelgr,l.ctidelgr")};
        } else {
            lines = {QStringLiteral("select nmidelgr,ctidelgr,cdidelgr"), QStringLiteral("from zsci.zsci0090"),
                     QStringLiteral("where cdidelgr = :StrParam")};
        }
    });
    if (!notFoundMessage.isEmpty()) {
        m_edit->setOnNotFound([this, notFoundMessage](TDBLookUpEdit &sender) {
            if (m_byName)
                vetra::ui::messages().info(notFoundMessage, sender.window());
        });
    }
}

void CityStreetLookup::searchOtherStreet()
{
    m_edit->setFocus(Qt::OtherFocusReason);
    m_otherStreet = true;
    m_edit->ShowLookUpWindow();
}

} // namespace vetra::larval
