#include "support/TestSession.h"

#include "framework/Session.h"

namespace vetra::test {

void clearSession()
{
    framework::resetSession();
}

void logIn(int cdauxsan, const QString &nmauxsan, const QString &nridedis, const QString &regional,
           const QString &cdatisan, const QString &group)
{
    framework::resetSession();
    framework::Session &s = framework::session();
    s.vCdauxsan = QString::number(cdauxsan);
    s.vCdauxsan2 = cdauxsan;
    s.vNmauxsan = nmauxsan;
    s.vNridedis = nridedis;
    s.vRegional = regional;
    s.vCdatisan = cdatisan;
    s.vCdatisan2 = cdatisan;
    s.vCodUsuarioGrupo = group;
    s.vTituloInquerito = QStringLiteral("Inquerito:12 - INQUÉRITO 2024");
}

} // namespace vetra::test
